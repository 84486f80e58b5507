#pragma once

#include <array>

namespace korvex {

// What the technician is told before a plan group is sent: programming it restarts the
// instrument and erases its stored loggers. The warning dialog shows one label per line; the
// command-line tool prints them before it asks.
inline constexpr std::array<const char*, 4> kChannelPlanWarningLines = {
    "WARNING !!!",
    "Changing Channel Plan in your unit will",
    "erase all contents stored in Datalogger.",
    "Unit will restart at initial Configuration",
};

}  // namespace korvex
