#include "simulator/memory_map.h"

namespace korvex {
namespace {

// The identity block holds the model name and a zero byte that ends it.
std::string IdentityArea(const SimulatorState& state) {
    return state.identityBlock + '\0';
}

}  // namespace

std::optional<std::string> ReadMemory(const SimulatorState& state, std::uint32_t address,
                                      std::size_t count) {
    const std::string identity = IdentityArea(state);
    if (address >= kIdentityBlockAddress && address - kIdentityBlockAddress < identity.size()) {
        return identity.substr(address - kIdentityBlockAddress, count);
    }
    return std::nullopt;
}

}  // namespace korvex
