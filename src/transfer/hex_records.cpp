/*
 * Checks one Intel HEX record line. The digits after ':' become bytes, then the count, the length
 * the type needs and the checksum are checked before the type is returned.
 */
#include "transfer/hex_records.h"

#include <vector>

#include "base/conversions.h"

namespace korvex {
namespace {

constexpr std::size_t kHeaderBytes = 4;  // count, address (two), type
constexpr std::size_t kChecksumBytes = 1;

// Each two hex digits become one byte. An odd digit count or any pair HexByteValue rejects gives
// nothing, so a cut-off record fails before any field is read.
std::optional<std::vector<int>> RecordBytes(std::string_view digits) {
    if (digits.size() % 2 != 0) {
        return std::nullopt;
    }
    std::vector<int> bytes;
    bytes.reserve(digits.size() / 2);
    for (std::size_t i = 0; i < digits.size(); i += 2) {
        const std::optional<int> byte = HexByteValue(digits.substr(i, 2));
        if (!byte) {
            return std::nullopt;
        }
        bytes.push_back(*byte);
    }
    return bytes;
}

// The data length each type must have; data records take any.
bool HasLengthOfType(int type, std::size_t dataBytes) {
    switch (type) {
        case kDataRecord:
            return true;
        case kEndOfFileRecord:
            return dataBytes == 0;
        case kExtendedSegmentAddressRecord:
        case kExtendedLinearAddressRecord:
            return dataBytes == 2;
        case kStartSegmentAddressRecord:
        case kStartLinearAddressRecord:
            return dataBytes == 4;
        default:
            return false;
    }
}

}  // namespace

std::optional<HexRecordType> HexRecordTypeOf(std::string_view record) {
    if (record.empty() || record.front() != ':') {
        return std::nullopt;
    }
    const std::optional<std::vector<int>> bytes = RecordBytes(record.substr(1));
    // A record holds at least five bytes: the count, two address bytes, the type and the checksum,
    // with no data.
    if (!bytes || bytes->size() < kHeaderBytes + kChecksumBytes) {
        return std::nullopt;
    }
    const std::size_t dataBytes = bytes->size() - kHeaderBytes - kChecksumBytes;
    // Byte 3 is the type; it follows the count and the two address bytes.
    const int type = (*bytes)[3];
    // The checksum byte makes the sum of all bytes a multiple of 256. For ":00000001FF",
    // 00+00+00+01+FF = 256.
    int sum = 0;
    for (const int byte : *bytes) {
        sum += byte;
    }
    // The count byte must equal the data bytes actually present, so extra or missing digit pairs
    // fail here.
    if (static_cast<std::size_t>((*bytes)[0]) != dataBytes || !HasLengthOfType(type, dataBytes) ||
        sum % 256 != 0) {
        return std::nullopt;
    }
    // Only types 0..5 pass HasLengthOfType, so the cast always names a listed enumerator.
    return static_cast<HexRecordType>(type);
}

}  // namespace korvex
