/*
 * Turns the wide product strings reported by enumeration into 8-bit text, and picks the devices
 * whose text equals the wanted product, in enumeration order, so they can be tried first to last.
 */
#include "link/hid_device_selection.h"

namespace korvex {

std::string ProductStringText(const wchar_t* wide) {
    std::string text;
    if (wide == nullptr) {
        return text;
    }
    for (std::size_t i = 0; i < kProductStringChars && wide[i] != L'\0'; ++i) {
        const auto code = static_cast<unsigned long>(wide[i]);
        // Codes 0 to 255 keep their value as one byte and any wider code becomes '?', so each wide
        // character read gives exactly one char.
        text.push_back(code < 256 ? static_cast<char>(code) : '?');
    }
    return text;
}

std::vector<std::size_t> MatchingDevices(const std::vector<std::string>& productStrings,
                                         std::string_view product) {
    std::vector<std::size_t> matches;
    for (std::size_t i = 0; i < productStrings.size(); ++i) {
        if (productStrings[i] == product) {
            matches.push_back(i);
        }
    }
    return matches;
}

}  // namespace korvex
