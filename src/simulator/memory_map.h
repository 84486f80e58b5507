#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "simulator/simulator_state.h"

namespace korvex {

// Where the identity block lies in the instrument's memory.
inline constexpr std::uint32_t kIdentityBlockAddress = 0xA81FA0;

// Up to `count` bytes from `address`, never past the end of the area that holds it. Nothing
// for an address the instrument has no memory at.
std::optional<std::string> ReadMemory(const SimulatorState& state, std::uint32_t address,
                                      std::size_t count);

}  // namespace korvex
