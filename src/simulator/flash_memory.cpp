/*
 * The flash's bytes start out all erased. Erasing a sector sets it back to 0xFF, and Program
 * writes only into erased bytes inside the flash. Each change that succeeds raises the generation;
 * a refused call changes neither the bytes nor the generation.
 */
#include "simulator/flash_memory.h"

#include <algorithm>

namespace korvex {

bool FlashMemory::EraseSector(int sector) {
    if (sector < 0 || sector >= kSectorCount) {
        return false;
    }
    const auto begin = bytes_.begin() + static_cast<std::ptrdiff_t>(sector) * kSectorSize;
    std::fill(begin, begin + kSectorSize, kErased);
    ++generation_;
    return true;
}

bool FlashMemory::Program(std::uint32_t address, std::span<const std::uint8_t> data) {
    // The checks avoid unsigned wrap-around: the address is compared with kBase before
    // subtracting, and the data size is compared with the room left. Example: 0xEFFF0 leaves 0x10
    // bytes, so 17 bytes are refused.
    if (address < kBase || address - kBase > kSize || data.size() > kSize - (address - kBase)) {
        return false;
    }
    const auto at = bytes_.begin() + static_cast<std::ptrdiff_t>(address - kBase);
    const auto end = at + static_cast<std::ptrdiff_t>(data.size());
    // The whole range is checked before copying, so a refused write never leaves part of the data
    // behind.
    if (!std::all_of(at, end, [](std::uint8_t byte) { return byte == kErased; })) {
        return false;
    }
    std::copy(data.begin(), data.end(), at);
    ++generation_;
    return true;
}

std::span<const std::uint8_t> FlashMemory::Sector(int sector) const {
    if (sector < 0 || sector >= kSectorCount) {
        return {};
    }
    // Returns an empty span for a sector the flash does not have.
    return std::span(bytes_).subspan(static_cast<std::size_t>(sector) * kSectorSize, kSectorSize);
}

bool FlashMemory::Restore(std::vector<std::uint8_t> bytes) {
    if (bytes.size() != kSize) {
        return false;
    }
    bytes_ = std::move(bytes);
    ++generation_;
    return true;
}

}  // namespace korvex
