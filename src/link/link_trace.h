#pragma once

#include <QDateTime>

#include "base/settings.h"

namespace korvex {

// The link trace: each loader, plan-group (channel trace) or firmware (upgrade trace) transfer
// leaves a new numbered file in the temp work directory ("chnl00.log", "updt00.log", ...)
// holding the date and time it started. On creates the file; off does nothing more. A file
// that cannot be created is skipped: the transfer goes on without it.
void SetChannelTrace(const WorkDirectories& dirs, bool on);
void SetChannelTrace(const WorkDirectories& dirs, bool on, const QDateTime& now);
void SetUpgradeTrace(const WorkDirectories& dirs, bool on);
void SetUpgradeTrace(const WorkDirectories& dirs, bool on, const QDateTime& now);

}  // namespace korvex
