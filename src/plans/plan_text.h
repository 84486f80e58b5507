#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace korvex {

// Small text helpers shared by the plan file reader and the image builder. Plan and group
// files are cut by comma positions, so no field may hold a comma.

// The text without its final line feed (and a carriage return before it), so a last line
// that lacks its line feed loses nothing.
std::string_view WithoutLineBreak(std::string_view text);

// The pieces between commas: "1,a,,b" gives "1", "a", "", "b".
std::vector<std::string_view> SplitAtCommas(std::string_view text);

// A whole decimal number such as "3" or " -12 ", nothing for any other text or one beyond
// the range of int.
std::optional<int> ParseWholeNumber(std::string_view text);

}  // namespace korvex
