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

}  // namespace korvex
