#pragma once

#include <vector>

#include <QString>

#include "base/result.h"

namespace korvex {

// Merges the members' working copies (in `workingCopyDir`) into the transmit group file the
// image builder reads: banner, "CHANNEL PLAN(n)", each member's plan line numbered with its
// position, a separator, then per member "ORDER(i)", its channel lines and a separator (CR
// LF). Every plan is read as the editor reads it and written back with the plan file's own
// line formats, so the merged text is exactly what the editor shows. The file is replaced
// whole or not at all.
// @returns success; -16 no member; -17 more than ten members; -65 the file cannot be written
// or a working copy cannot be opened; -153 a working copy has faults (ReadPlan), before
// anything is written.
Result WriteTransmitGroupFile(const QString& path, const std::vector<QString>& members,
                              const QString& workingCopyDir);

}  // namespace korvex
