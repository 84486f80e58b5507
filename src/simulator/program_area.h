#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "simulator/flash_memory.h"

namespace korvex {

// Where the main program keeps its version text: at the start of the program area (segment
// 9000, offset 0), "VERSION " and the version ("VERSION 2.16"), ended by a zero byte. The boot
// program looks there to know whether a main program is in the flash at all.
inline constexpr std::uint32_t kProgramVersionAddress = 0x90000;
inline constexpr char kProgramVersionKeyword[] = "VERSION ";
// Room for the text and its zero byte.
inline constexpr std::size_t kProgramVersionMaxBytes = 32;

// The version of the main program in the flash ("2.16"). Nothing when the program area does
// not start with a whole version text (erased, half written or no program at all): the boot
// program then has nothing to start.
std::optional<std::string> ProgramVersion(const FlashMemory& flash);

}  // namespace korvex
