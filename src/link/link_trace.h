#pragma once

#include <QDateTime>

namespace korvex {

// The link trace: each loader, plan-group (channel trace) or firmware (upgrade trace) transfer
// leaves a new numbered file in the temp work directory ("chnl00.log", "updt00.log", ...)
// holding the date and time it started. On creates the file; off does nothing more. A file
// that cannot be created is skipped: the transfer goes on without it.
void SetChannelTrace(bool on);
void SetChannelTrace(bool on, const QDateTime& now);
void SetUpgradeTrace(bool on);
void SetUpgradeTrace(bool on, const QDateTime& now);

}  // namespace korvex
