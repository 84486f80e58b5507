/*
 * Builds one Intel HEX record as text: a colon, then the count, address high and low bytes, type,
 * data and checksum, each byte as two uppercase hex digits.
 */
#include "support/hex_record.h"

#include <QString>

namespace korvex::test {

std::string HexRecord(int type, int address, const std::vector<int>& data) {
    std::vector<int> bytes = {static_cast<int>(data.size()), (address >> 8) & 0xFF, address & 0xFF,
                              type};
    bytes.insert(bytes.end(), data.begin(), data.end());
    int sum = 0;
    for (const int byte : bytes) {
        sum += byte;
    }
    // The checksum makes all bytes sum to zero mod 256. The end record sums to 1, giving FF. The
    // outer % 256 keeps a zero sum at 00.
    bytes.push_back((256 - sum % 256) % 256);
    std::string record = ":";
    for (const int byte : bytes) {
        record += QString::asprintf("%02X", byte).toStdString();
    }
    return record;
}

}  // namespace korvex::test
