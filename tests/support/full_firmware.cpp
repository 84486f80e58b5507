/*
 * Generates firmware record lists for the simulated instrument and writes them as CR LF text
 * files. Data records are numbered through 64 KiB segments, each new segment announced by a
 * segment record. The program's first bytes carry its version text, and the file size is set by
 * the number of records.
 */
#include "support/full_firmware.h"

#include <QFile>

#include "support/hex_record.h"

namespace korvex::test {
namespace {

constexpr int kPlanSegment = 0x8000;
constexpr int kProgramSegment = 0x9000;
constexpr int kBytesPerRecord = 16;
// 0x10000 / 16 = 4096 data records fill one segment.
constexpr int kRecordsPerSegment = 0x10000 / kBytesPerRecord;
// A data record with its CR LF: 11 + 32 characters, and 2.
constexpr qint64 kRecordLineBytes = 45;

// A type-2 record whose two data bytes are the segment's high and low bytes.
std::string SegmentRecord(int segment) {
    return HexRecord(2, 0, {segment >> 8, segment & 0xFF});
}

// `count` records of 16 data bytes from `segment` on, a segment record before each 64 KiB;
// the first data bytes are `start`.
void AppendDataRecords(std::vector<std::string>& records, int segment, int count,
                       const std::string& start = {}) {
    for (int index = 0; index < count; ++index) {
        // The offset wraps every 4096 records. At index 4096 it is 0 again and a record for
        // segment + 0x1000 comes first, for example 0xA000 after 0x9000.
        const int offset = index % kRecordsPerSegment * kBytesPerRecord;
        if (index > 0 && offset == 0) {
            records.push_back(SegmentRecord(segment + index / kRecordsPerSegment * 0x1000));
        }
        std::vector<int> data;
        for (int byte = 0; byte < kBytesPerRecord; ++byte) {
            const std::size_t at = static_cast<std::size_t>(index * kBytesPerRecord + byte);
            // The start text comes first; after it, each byte is (index * 7 + byte) & 0xFF, for
            // example 0x15 for index 3, byte 0.
            data.push_back(at < start.size() ? static_cast<unsigned char>(start[at])
                                             : (index * 7 + byte) & 0xFF);
        }
        records.push_back(HexRecord(0, offset, data));
    }
}

}  // namespace

std::vector<std::string> FirmwareRecords(int planRecords, int programRecords) {
    std::vector<std::string> records;
    // The plan segment appears only when plan records are asked for.
    if (planRecords > 0) {
        records.push_back(SegmentRecord(kPlanSegment));
        AppendDataRecords(records, kPlanSegment, planRecords);
    }
    records.push_back(kProgramSegmentRecord);
    AppendDataRecords(records, kProgramSegment, programRecords,
                      std::string("VERSION ") + kTestFirmwareVersion + '\0');
    records.push_back(kEndRecord);
    return records;
}

bool WriteFullFirmware(const QString& path, qint64 bytes) {
    std::string text;
    for (const std::string& record :
         FirmwareRecords(0, static_cast<int>(bytes / kRecordLineBytes))) {
        text += record + "\r\n";
    }
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(text.data(), static_cast<qint64>(text.size())) ==
               static_cast<qint64>(text.size()) &&
           file.flush();
}

}  // namespace korvex::test
