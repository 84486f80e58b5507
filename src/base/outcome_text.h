#pragma once

#include <string>

#include <QDateTime>
#include <QString>

namespace korvex {

// What an operation that ended well did, and where: the last word of a window's status line
// and the command-line tool's last line on standard output. One text per outcome, shared by
// both front ends, so a technician reads the same sentence wherever the work was done.
// Paths are shown with the platform's separators; texts are UTF-8.

// "1 plan", "2 plans": a count with its noun, plural from 2 on and for 0.
std::string CountOf(int count, const std::string& noun);

// "2 plans programmed into the instrument".
std::string PlansProgrammedText(int plans);
// "2 plans received into the group", "2 plans received into /home/ana/received".
std::string PlansReceivedText(int plans, const std::string& where);
// "Loader sent to the instrument".
std::string LoaderSentText();
// "Firmware 2.16 installed".
std::string FirmwareInstalledText(const std::string& version);
// "Instrument clock set to 13/12/2026 14:05:30".
std::string ClockSetText(const QDateTime& when);
// "Logger index received: 50 loggers stored".
std::string IndexReceivedText(int loggers);
// "Logger 7 received into /home/ana/Loggers/logger-07.log".
std::string LoggerReceivedText(int logger, const QString& path);
// "50 loggers saved in /home/ana/Loggers".
std::string LoggersSavedText(int loggers, const QString& folder);
// "3 loggers printed".
std::string LoggersPrintedText(int loggers);
// "Saved to /home/ana/Loggers/logger-07.log".
std::string SavedText(const QString& path);
// "Exported to /home/ana/logger-02.csv".
std::string ExportedText(const QString& path);
// "Logger index received into /home/ana/index.tlg: 50 loggers stored".
std::string IndexReceivedIntoText(int loggers, const QString& path);
// "Print file written to /home/ana/logger-07.txt".
std::string PrintFileWrittenText(const QString& path);
// "Image of 2 plans written to /home/ana/group.hex".
std::string GroupImageWrittenText(int plans, const QString& path);
// "No faults found in /home/ana/Channel/uhf.c12".
std::string PlanCheckedText(const QString& path);
// "Opened /home/ana/Channel/demo.t12".
std::string OpenedText(const QString& path);
// "Deleted /home/ana/Channel/old.c12".
std::string DeletedText(const QString& path);
// "Added /home/ana/Version/216.kv12".
std::string AddedText(const QString& path);

}  // namespace korvex
