/*
 * Parses one Intel HEX text line into a HexRecord. The digits become bytes first. The frame is
 * then checked for its byte count, its checksum, its type and the fixed data length of each
 * non-data type. BaseAddress reads the two data bytes of an address record.
 */
#include "base/hex_record.h"

#include <numeric>

#include "base/conversions.h"

namespace korvex {
namespace {

// The fixed fields around the data: count, address (2), type, checksum.
constexpr std::size_t kFrameBytes = 5;

// An odd number of digits, or any pair that is not hexadecimal, rejects the whole text.
std::optional<std::vector<std::uint8_t>> HexBytes(std::string_view digits) {
    if (digits.size() % 2 != 0) {
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes;
    for (std::size_t i = 0; i < digits.size(); i += 2) {
        const std::optional<int> byte = HexByteValue(digits.substr(i, 2));
        if (!byte) {
            return std::nullopt;
        }
        bytes.push_back(static_cast<std::uint8_t>(*byte));
    }
    return bytes;
}

// The data length each type must have; nothing for data records, which may hold any.
std::optional<std::size_t> RequiredLength(int type) {
    // Types 3 and 5 fall to the default and need four bytes.
    switch (type) {
        case HexRecord::kData:
            return std::nullopt;
        case HexRecord::kEndOfFile:
            return 0;
        case HexRecord::kExtendedSegmentAddress:
        case HexRecord::kExtendedLinearAddress:
            return 2;
        default:
            return 4;
    }
}

}  // namespace

std::uint32_t HexRecord::BaseAddress() const {
    // Big-endian: data 0x12 0x34 gives 0x1234.
    const std::uint32_t value = data.size() >= 2 ? (data[0] << 8 | data[1]) : 0;
    // Any type other than 4 is treated as a segment: 0x1234 becomes 0x12340, while type 4 gives
    // 0x12340000.
    return type == kExtendedLinearAddress ? value << 16 : value << 4;
}

std::optional<HexRecord> ParseHexRecord(std::string_view text) {
    if (!text.starts_with(':')) {
        return std::nullopt;
    }
    const auto bytes = HexBytes(text.substr(1));
    // bytes[0] is the declared count; a record with count N has N + 5 bytes in all.
    if (!bytes || bytes->size() < kFrameBytes || (*bytes)[0] != bytes->size() - kFrameBytes) {
        return std::nullopt;
    }
    // All bytes, checksum included, must sum to a multiple of 256: ":00000001FF" sums 0x01 + 0xFF
    // = 0x100.
    if (std::accumulate(bytes->begin(), bytes->end(), 0u) % 256 != 0) {
        return std::nullopt;
    }
    const int type = (*bytes)[3];
    if (type > HexRecord::kStartLinearAddress) {
        return std::nullopt;
    }
    HexRecord record;
    record.address = static_cast<std::uint16_t>((*bytes)[1] << 8 | (*bytes)[2]);
    record.type = static_cast<HexRecord::Type>(type);
    // Bytes 4 up to the last one, which is the checksum and is left out.
    record.data.assign(bytes->begin() + 4, bytes->end() - 1);
    const auto required = RequiredLength(type);
    if (required && record.data.size() != *required) {
        return std::nullopt;
    }
    return record;
}

}  // namespace korvex
