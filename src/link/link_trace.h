#pragma once

#include <QDateTime>
#include <string_view>

#include "base/settings.h"

namespace korvex {

// The link trace: each loader, plan-group (channel trace) or firmware (upgrade trace) transfer
// leaves a new numbered file in the temp work directory ("chnl00.log", "updt00.log", ...)
// whose first line holds the date and time it started. On creates the file; off closes the
// trace, after which TraceLine writes nowhere. A file that cannot be created is skipped: the
// transfer goes on without it.
void SetChannelTrace(const WorkDirectories& dirs, bool on);
void SetChannelTrace(const WorkDirectories& dirs, bool on, const QDateTime& now);
void SetUpgradeTrace(const WorkDirectories& dirs, bool on);
void SetUpgradeTrace(const WorkDirectories& dirs, bool on, const QDateTime& now);

// Adds "hh:mm:ss  text" to the trace that is on (a transfer's phases and its end), so a trace
// brought back from the field tells how far the transfer got; nothing while none is on.
void TraceLine(std::string_view text);
void TraceLine(std::string_view text, const QDateTime& now);

}  // namespace korvex
