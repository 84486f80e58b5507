#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "simulator/simulator_state.h"

namespace korvex {

// Where the identity block and the three 8-byte marks lie in the instrument's memory.
inline constexpr std::uint32_t kIdentityBlockAddress = 0xA81FA0;
inline constexpr std::uint32_t kMarkAreaAddress = 0xA80060;
inline constexpr std::uint32_t kPlanMarkAddress = 0xA80068;
inline constexpr std::uint32_t kUpgradeMarkAddress = 0xA80070;
// The first byte of the upgrade mark while an upgrade is under way ("P0000000").
inline constexpr char kUpgradingMarkByte = 'P';

// Up to `count` bytes from `address`, never past the end of the area that holds it. Nothing
// for an address the instrument has no memory at.
std::optional<std::string> ReadMemory(const SimulatorState& state, std::uint32_t address,
                                      std::size_t count);

// Writes `bytes` at `address`; only the marks can be written, and only whole: false, with
// nothing written, for anything that does not lie inside them.
bool WriteMemory(SimulatorState& state, std::uint32_t address, const std::string& bytes);

}  // namespace korvex
