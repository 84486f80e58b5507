#pragma once

#include <QString>

#include "base/settings.h"

namespace korvex {

class Instrument;

// Each command returns the process exit code: 0 done, 1 failed or nothing found.
int RunIdentify(Instrument& instrument);
int RunSetClock(Instrument& instrument);
int RunExplain(const QString& code);
int RunCheckPlan(const QString& planPath);
int RunGroupImage(const QString& groupPath, const QString& outputPath, const QString& libraryDir);
// Sends the group with the kind the instrument's program calls for, after the channel-plan
// warning (asked on a terminal; only `confirmed` sends otherwise).
int RunSendGroup(Instrument& instrument, const WorkDirectories& dirs, const QString& groupPath,
                 bool confirmed);
// Receives every stored plan into `folder` and lists them in "received.t12" there.
int RunReceivePlans(Instrument& instrument, const WorkDirectories& dirs, const QString& folder);
// One line per stored logger: number, time, date, audio carrier and units, tab-separated.
int RunListLoggers(Instrument& instrument, const WorkDirectories& dirs);
// The logger receives, each after the device check, into the files as the transfers write
// them: the index (kind 38), logger `logger` (39), every logger into one file (40) or each into
// its own "tempNN.log" in `folder` (41, created when missing).
int RunReceiveIndex(Instrument& instrument, const WorkDirectories& dirs, const QString& path);
int RunReceiveLogger(Instrument& instrument, const WorkDirectories& dirs, int logger,
                     const QString& path);
int RunReceiveAllLoggers(Instrument& instrument, const WorkDirectories& dirs, const QString& path);
int RunReceiveLoggerFiles(Instrument& instrument, const WorkDirectories& dirs,
                          const QString& folder);
// Prints the version entries of the folder's upgrade files, with their file names.
int RunListUpgrades(const QString& folder);
// Kind 120 alone: the loader into the instrument.
int RunSendLoader(Instrument& instrument, const WorkDirectories& dirs);
// The upgrade as the upgrade window's button runs it: the loader first when only the boot
// program runs, then the upgrade, then the PC's time and "*PW2". Asked on a terminal; only
// `confirmed` goes on otherwise.
int RunUpgrade(Instrument& instrument, const WorkDirectories& dirs, const QString& path,
               bool deleteChannels, bool confirmed);
// The print file of a logger file, as the logger view prints it.
int RunPrintFile(const QString& loggerPath, const QString& printPath);
// A logger file (one logger or a multiple-logger file) as a CSV table.
int RunExportCsv(const QString& loggerPath, const QString& csvPath);
// A logger file as a PDF report: the printed table, then its chart.
int RunExportPdf(const QString& loggerPath, const QString& pdfPath);

}  // namespace korvex
