#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace korvex {

// Product strings are read into a buffer of 50 wide characters.
constexpr std::size_t kProductStringChars = 50;

// A device's product string as 8-bit text: at most kProductStringChars characters, each
// character outside Latin-1 as '?'. Empty for a device without a product string.
std::string ProductStringText(const wchar_t* wide);

// The indexes, in enumeration order, of the devices whose product string equals `product`
// exactly (case and blanks count). The first that opens is the instrument.
std::vector<std::size_t> MatchingDevices(const std::vector<std::string>& productStrings,
                                         std::string_view product);

}  // namespace korvex
