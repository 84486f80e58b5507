#pragma once

#include <string_view>

namespace korvex {

// The separator line of the files this program writes; three lines of banner open them.
inline constexpr std::string_view kSeparatorLine = "#=====================================\n";
inline constexpr std::string_view kFileBanner =
    "#=====================================\n"
    "KORVEX Vantage S:    PC REMOTE PROGRAM\n"
    "#=====================================\n";

}  // namespace korvex
