#pragma once

#include <QString>

#include "base/settings.h"

namespace korvex {

// State of one conversion of a transmit group file into the instrument's plan image.
struct ImageConverterState {
    int nextAddress = 0;    // address of the next plan's channel table
    int previousCount = 0;  // channel count of the plan described last
    bool inChannels = false;
};

// "send.pro" in the temp work directory: the image as one upper-case hexadecimal text.
QString PlanImagePath(const WorkDirectories& dirs);

// Reads the transmit group file and writes the image text to PlanImagePath(dirs) (the temp
// work folder is created when missing). Returns 1, or
// 0 when a file cannot be opened or written, or when the input does not make a whole image
// (a header of 1..10 plans, that many plan lines, "ORDER(0)", exactly the announced channels,
// every number fitting its bytes); no "send.pro" is left then, so the caller never sends a
// half-made or stale image.
int BuildPlanImage(ImageConverterState& state, const QString& transmitGroupPath,
                   const WorkDirectories& dirs);

// Cuts the image text into "*FL:" Intel HEX records and writes them to the transmit group
// path with its last three characters replaced by "hex". Returns 1, or 0 when a file cannot
// be opened or written or "send.pro" holds no image; the output is then left as it was.
int WritePlanImageRecords(ImageConverterState& state, const QString& transmitGroupPath,
                          const WorkDirectories& dirs);

}  // namespace korvex
