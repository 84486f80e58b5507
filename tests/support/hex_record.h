#pragma once

#include <string>
#include <vector>

namespace korvex::test {

// One Intel HEX record (":", count, address, type, data, checksum) with its checksum right.
std::string HexRecord(int type, int address, const std::vector<int>& data);
// The end-of-file record.
inline const std::string kEndRecord = ":00000001FF";

}  // namespace korvex::test
