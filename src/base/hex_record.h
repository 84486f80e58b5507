#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace korvex {

// One Intel HEX record (loader, image and firmware files): the one reading of a record shared
// by the check before a file is streamed and the simulated instrument that takes it.
struct HexRecord {
    enum Type : std::uint8_t {
        kData = 0,
        kEndOfFile = 1,
        kExtendedSegmentAddress = 2,
        kStartSegmentAddress = 3,
        kExtendedLinearAddress = 4,
        kStartLinearAddress = 5,
    };

    std::uint16_t address = 0;
    Type type = kData;
    std::vector<std::uint8_t> data;

    // The base address an address record sets (segment × 16, or the upper 16 bits).
    std::uint32_t BaseAddress() const;
};

// ":", byte count, address, type, data, checksum, in hexadecimal digits of either case.
// Nothing when the byte count does not match the data, the type is unknown or has the wrong
// length, or the checksum is wrong.
std::optional<HexRecord> ParseHexRecord(std::string_view text);

}  // namespace korvex
