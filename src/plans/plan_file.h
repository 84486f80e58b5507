#pragma once

#include <QString>

#include "base/result.h"
#include "plans/channel_plan.h"

namespace korvex {

// Writes the plan as a .c12 file (CR LF): channelCount rows, never more than `rows` holds. The
// file is replaced whole or not at all: false when it could not be written, and the previous
// file is then untouched.
bool SavePlanFile(const ChannelPlan& plan, const QString& path);

// Reads a .c12 file into `plan` as ReadPlan does, stopping once the count is met (rows grow as
// needed; fields a short line lacks keep what they held). True when the header's channel
// count of channel lines was read. The count is kept within 0..kMaxChannels and at most
// kMaxChannels rows are read, whatever the file says.
bool LoadPlanFile(const QString& path, ChannelPlan& plan);

// True when one of the first 201 lines begins with "[CHANNELS_".
bool IsChannelPlanFile(const QString& path);

// Whether a file the technician chose can be opened as a plan.
// @returns success; -65 the file cannot be opened; -153 it is no plan file (IsChannelPlanFile).
Result CheckPlanFile(const QString& path);

}  // namespace korvex
