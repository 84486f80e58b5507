#pragma once

#include <vector>

#include <QString>

namespace korvex {

// The most channel lines one member contributes to the transmit group file.
inline constexpr int kMaxTransmitChannelLines = 140;

// Merges the members' working copies (in `workingCopyDir`) into the transmit group file the
// image builder reads: banner, "CHANNEL PLAN(n)", each member's plan line numbered with its
// position, a separator, then per member "ORDER(i)", its channel lines and a separator (CR
// LF). The file is replaced whole or not at all. 1; -16 no member; -17 more than ten members;
// -65 when the file cannot be written or a working copy cannot be opened (an image with
// fewer plans than its header announces must never reach the instrument).
int WriteTransmitGroupFile(const QString& path, const std::vector<QString>& members,
                           const QString& workingCopyDir);

}  // namespace korvex
