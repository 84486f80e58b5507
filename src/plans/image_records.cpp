#include <QFile>
#include <optional>
#include <string>
#include <string_view>

#include "base/conversions.h"
#include "base/file_utils.h"
#include "base/text_writer.h"
#include "plans/plan_image.h"

namespace korvex {
namespace {

constexpr std::size_t kRecordHexChars = 32;  // 16 bytes of image per record
// The records address 64 KiB from the segment base; a real image is far smaller.
constexpr qint64 kMaxImageHexChars = 2 * 0x10000;

bool IsImageHex(std::string_view hex) {
    if (hex.empty() || hex.size() % 2 != 0) {
        return false;
    }
    for (char c : hex) {
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'))) {
            return false;
        }
    }
    return true;
}

// Intel HEX checksum over the byte pairs of a record after its ':'.
std::string Checksum(std::string_view recordHex) {
    unsigned sum = 0;
    for (std::size_t i = 0; i + 1 < recordHex.size(); i += 2) {
        sum += static_cast<unsigned>(ParseHexByte(recordHex.substr(i, 2)));
    }
    return HexText((256 - sum % 256) % 256);
}

std::string Record(std::string_view recordHex) {
    return "*FL:" + std::string(recordHex) + Checksum(recordHex);
}

std::string DataRecord(unsigned address, std::string_view piece) {
    const std::string recordHex = HexText(static_cast<unsigned>(piece.size() / 2)) +
                                  HexWordText(address, true) + "00" + std::string(piece);
    return Record(recordHex);
}

// The image text of "send.pro"; nothing when it cannot be read or is no image: sending an
// empty or damaged image would leave the instrument without plans.
std::optional<std::string> ReadImageHex(const WorkDirectories& dirs) {
    QFile file(PlanImagePath(dirs));
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    const QByteArray content = file.read(kMaxImageHexChars + 1);
    std::string hex(content.constData(), static_cast<std::size_t>(content.size()));
    if (!IsImageHex(hex) || hex.size() > static_cast<std::size_t>(kMaxImageHexChars)) {
        return std::nullopt;
    }
    return hex;
}

}  // namespace

int WritePlanImageRecords(ImageConverterState& /*state*/, const QString& transmitGroupPath,
                          const WorkDirectories& dirs) {
    const std::optional<std::string> hex = ReadImageHex(dirs);
    TextFileWriter writer;
    if (!hex ||
        !writer.Open(ReplaceExtension(transmitGroupPath, 0), TextFileWriter::Mode::Atomic)) {
        return 0;
    }
    // The extended segment 0x8000 places the image at linear address 0x80000.
    writer.Write(Record("020000028000"));
    unsigned address = 0;
    for (std::size_t at = 0; at < hex->size(); at += kRecordHexChars) {
        writer.Write("\n" +
                     DataRecord(address, std::string_view(*hex).substr(at, kRecordHexChars)));
        address += 16;
    }
    writer.Write("\n" + Record("00000001") + "\n");
    return writer.Commit() ? 1 : 0;
}

}  // namespace korvex
