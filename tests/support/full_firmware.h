#pragma once

#include <QString>
#include <string>
#include <vector>

namespace korvex::test {

// The segment-9000 record: the program's records start with it.
inline const std::string kProgramSegmentRecord = ":0200000290006C";

// The version the firmware files below carry.
inline const std::string kTestFirmwareVersion = "9.99";

// The records of a firmware file made for the simulated instrument: `planRecords` records of 16
// data bytes for the plan sector (segment 8000), then the segment-9000 record and
// `programRecords` (at least one) records of 16 data bytes through the program sectors (a new
// segment every 64 KiB), then the end record. The program starts with its version text
// ("VERSION 9.99" and a zero byte), where the simulated instrument looks for it.
std::vector<std::string> FirmwareRecords(int planRecords, int programRecords);

// Writes a firmware file of about `bytes` bytes (CR LF lines) with no plan records, so every
// record is sent whatever the Delete Channels Plan choice. False when it could not be written.
bool WriteFullFirmware(const QString& path, qint64 bytes);

}  // namespace korvex::test
