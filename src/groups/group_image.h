#pragma once

#include <vector>

#include <QString>

#include "base/result.h"
#include "base/settings.h"

namespace korvex {

// Turns a group into the record file the send transfer streams: the members' working copies
// (in dirs.tempDir) are merged into "temp.hex" there, that text is built into the image (in
// the temp work folder of dirs.startDir) and cut into "*FL:" records written over "temp.hex".
// @returns success with `recordPath` set; otherwise the code to show, with `recordPath`
// untouched: -16 no member, -17 more than ten; -65 a working copy or the transmit file cannot
// be opened or written; -153 a member with faults, or no image can be built from the group.
Result MakeGroupImage(const std::vector<QString>& members, const WorkDirectories& dirs,
                      QString& recordPath);

}  // namespace korvex
