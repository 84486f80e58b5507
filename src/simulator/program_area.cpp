/*
 * Reads the main program's version text at a fixed flash address and keeps it only when the bytes
 * up to the first zero, within 32, are all printable and start with the keyword.
 */
#include "simulator/program_area.h"

#include <algorithm>
#include <string_view>

namespace korvex {

std::optional<std::string> ProgramVersion(const FlashMemory& flash) {
    const auto& bytes = flash.Bytes();
    // The version area is assumed to lie inside the flash image, counted from FlashMemory::kBase.
    const auto begin = bytes.begin() + (kProgramVersionAddress - FlashMemory::kBase);
    const auto end = std::find(begin, begin + kProgramVersionMaxBytes, 0);
    if (end == begin + kProgramVersionMaxBytes) {
        return std::nullopt;  // no zero byte ends it: an erased area reads 0xFF throughout
    }
    const std::string text(begin, end);
    const std::string_view keyword = kProgramVersionKeyword;
    const bool printable =
        std::all_of(text.begin(), text.end(), [](char c) { return c >= ' ' && c <= '~'; });
    // "VERSION " with nothing after it counts as no program.
    if (!printable || !text.starts_with(keyword) || text.size() == keyword.size()) {
        return std::nullopt;
    }
    return text.substr(keyword.size());
}

}  // namespace korvex
