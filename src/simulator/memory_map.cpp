/*
 * Maps the instrument's addressable memory onto two parts of SimulatorState: the identity block
 * plus its ending zero byte, which can only be read, and the mark string, the only area a write
 * can change.
 */
#include "simulator/memory_map.h"

namespace korvex {
namespace {

// The identity block holds the model name and a zero byte that ends it.
std::string IdentityArea(const SimulatorState& state) {
    return state.identityBlock + '\0';
}

// The comparison uses the offset, so address plus size is never computed: with start 0xA80060 and
// size 24, 0xA80077 is inside (offset 23) and 0xA80078 is not.
bool Inside(std::uint32_t address, std::uint32_t areaStart, std::size_t areaSize) {
    return address >= areaStart && address - areaStart < areaSize;
}

}  // namespace

std::optional<std::string> ReadMemory(const SimulatorState& state, std::uint32_t address,
                                      std::size_t count) {
    const std::string identity = IdentityArea(state);
    if (Inside(address, kIdentityBlockAddress, identity.size())) {
        return identity.substr(address - kIdentityBlockAddress, count);
    }
    if (Inside(address, kMarkAreaAddress, state.marks.size())) {
        return state.marks.substr(address - kMarkAreaAddress, count);
    }
    return std::nullopt;
}

bool WriteMemory(SimulatorState& state, std::uint32_t address, const std::string& bytes) {
    // A write that would run past the area's end is refused, not shortened: 8 bytes at offset 20
    // of a 24-byte area fail.
    if (bytes.empty() || !Inside(address, kMarkAreaAddress, state.marks.size()) ||
        bytes.size() > state.marks.size() - (address - kMarkAreaAddress)) {
        return false;
    }
    state.marks.replace(address - kMarkAreaAddress, bytes.size(), bytes);
    return true;
}

}  // namespace korvex
