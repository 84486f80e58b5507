#pragma once

#include <optional>
#include <string_view>

namespace korvex {

// Intel HEX record types.
enum HexRecordType {
    kDataRecord = 0,
    kEndOfFileRecord = 1,
    kExtendedSegmentAddressRecord = 2,
    kStartSegmentAddressRecord = 3,
    kExtendedLinearAddressRecord = 4,
    kStartLinearAddressRecord = 5,
};

// The type of a well-formed Intel HEX record (":", byte count, address, type, data, checksum,
// in hexadecimal digits of either case): the count matches the data, the type is known and
// has its length, and the checksum is right. Nothing for anything else.
std::optional<HexRecordType> HexRecordTypeOf(std::string_view record);

}  // namespace korvex
