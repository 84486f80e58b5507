#pragma once

#include <vector>

#include <QString>

#include "base/result.h"
#include "groups/plan_group.h"

namespace korvex {

// The most lines a group file may have; reading stops with -65 at the line after.
inline constexpr int kMaxGroupFileLines = 50;

// Saves the member names as a .t12 group file (CR LF, "[END]" without a line break). The
// file is replaced whole or not at all.
// @returns success; -16 no member, -17 more than ten members (nothing created in both cases);
// -18 the file could not be written (a previous file stays).
Result WriteGroupFile(const QString& path, const std::vector<QString>& members);

// Opens a .t12 group file into `group`. Its "[FILES]" line clears the group (working copies
// deleted); each following name that matches a library name, case ignored, joins the group
// as written, its working copy copied from the library; other names are skipped.
// @returns success when read to the end (the group is named after the file); -65 the file
// cannot be opened (the group is unchanged); -65 a 51st line was reached (members read so far
// stay, no group name); -65 a library plan could not be read or -93 its working copy could not
// be written (the first such failure; that member is missing, no group name).
Result ReadGroupFile(const QString& path, const std::vector<QString>& libraryNames,
                     PlanGroup& group);

}  // namespace korvex
