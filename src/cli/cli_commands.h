#pragma once

#include <QString>

namespace korvex {

class Instrument;

// Each command returns the process exit code: 0 done, 1 failed or nothing found.
int RunIdentify(Instrument& instrument);
int RunSetClock(Instrument& instrument);
int RunExplain(const QString& code);
int RunCheckPlan(const QString& planPath);
int RunGroupImage(const QString& groupPath, const QString& outputPath, const QString& libraryDir);

}  // namespace korvex
