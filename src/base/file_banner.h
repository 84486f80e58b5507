#pragma once

#include <string_view>

namespace korvex {

// Every text file this program writes opens with this banner; the separator line also divides
// the transmit group file.
inline constexpr std::string_view kSeparatorLine = "#=====================================\n";
inline constexpr std::string_view kFileBanner =
    "#=====================================\n"
    "KORVEX Vantage S:    PC REMOTE PROGRAM\n"
    "#=====================================\n";

}  // namespace korvex
