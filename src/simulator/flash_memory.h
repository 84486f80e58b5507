#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace korvex {

// The instrument's flash: seven sectors of 64 KiB from linear address 0x80000. Sector 0 holds
// the plan group (the image's records place it at 0x80000), sectors 1 to 6 the main program
// (its records start at segment 0x9000). An erased byte reads 0xFF.
class FlashMemory {
  public:
    static constexpr std::uint32_t kBase = 0x80000;
    static constexpr std::uint32_t kSectorSize = 0x10000;
    static constexpr int kSectorCount = 7;
    static constexpr std::size_t kSize = std::size_t{kSectorSize} * kSectorCount;
    static constexpr std::uint8_t kErased = 0xFF;

    FlashMemory() : bytes_(kSize, kErased) {}

    // False for a sector the flash does not have.
    bool EraseSector(int sector);

    // Programs `data` at the linear `address`. False, with nothing written, when it does not
    // lie wholly inside the flash or would program a byte that is not erased: flash bits only
    // go from 1 to 0, so such a write would not hold the data sent.
    bool Program(std::uint32_t address, std::span<const std::uint8_t> data);

    std::span<const std::uint8_t> Sector(int sector) const;
    const std::vector<std::uint8_t>& Bytes() const { return bytes_; }
    // Takes a whole flash's bytes; false (nothing changed) when the size is not the flash's.
    bool Restore(std::vector<std::uint8_t> bytes);

    // Goes up with every change, so whoever keeps the flash on disk knows when to write it.
    std::uint64_t Generation() const { return generation_; }

  private:
    std::vector<std::uint8_t> bytes_;
    std::uint64_t generation_ = 0;
};

}  // namespace korvex
