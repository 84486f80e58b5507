#include "loggers/logger_saving.h"

#include <string>

#include "base/file_banner.h"
#include "base/line_reader.h"
#include "base/text_writer.h"
#include "loggers/logger_reading.h"

namespace korvex {
namespace {

constexpr std::size_t kPieceChars = 79;
constexpr std::string_view kLocationKey = "LOCATION";
// The device line of a logger received on its own into a file by "Receive All".
constexpr std::string_view kOwnFileDevice = "DEVICE=KORVEX-10 SE\n";

std::string LocationLine(std::string_view location) {
    location = location.substr(0, location.find_first_of("\r\n"));
    return std::string(kLocationKey) + "=" + std::string(location.substr(0, kMaxLocationChars)) +
           "\n";
}

// A whole line of the banner, which the next logger of a multiple-logger file repeats.
bool IsBannerLine(std::string_view line) {
    const std::string_view banner = kFileBanner;
    const std::string_view title =
        banner.substr(kSeparatorLine.size(), banner.size() - 2 * kSeparatorLine.size());
    return line == kSeparatorLine || line == title;
}

// What the copy does with the lines of one logger file.
struct CopyRule {
    std::string locationLine;
    int block = kEveryLogger;   // the logger whose LOCATION line changes
    bool onlyTheBlock = false;  // leaves out every other logger, and the banners
};

bool CopyLogger(const QString& source, const QString& destination, const CopyRule& rule) {
    LineReader reader(source);
    if (!reader.IsOpen()) {
        return false;
    }
    TextFileWriter writer;
    if (!writer.Open(destination, TextFileWriter::Mode::Atomic)) {
        return false;
    }
    if (rule.onlyTheBlock) {
        writer.Write(kFileBanner);
    }
    LoggerBlocks blocks;
    bool atLineStart = true;  // a long line arrives in pieces; only its first may be the key
    std::string piece;
    while (reader.ReadPiece(kPieceChars, piece)) {
        const int block = blocks.Take(piece);
        const bool inBlock = rule.block == kEveryLogger || block == rule.block;
        const bool isLocation = atLineStart && inBlock && piece.starts_with(kLocationKey);
        const bool lineStart = atLineStart;
        atLineStart = piece.back() == '\n';
        if (isLocation) {
            // The rest of an overlong LOCATION line goes with it.
            while (!atLineStart && reader.ReadPiece(kPieceChars, piece)) {
                atLineStart = piece.back() == '\n';
            }
            writer.Write(rule.locationLine);
        } else if (!rule.onlyTheBlock) {
            writer.Write(piece);
        } else if (inBlock && blocks.AtDeviceLine()) {
            writer.Write(kOwnFileDevice);
        } else if (inBlock && !(lineStart && IsBannerLine(piece))) {
            writer.Write(piece);
        }
    }
    return writer.Commit();
}

}  // namespace

bool CopyWithLocation(const QString& source, const QString& destination, std::string_view location,
                      int block) {
    return CopyLogger(source, destination, {LocationLine(location), block, false});
}

bool ExtractLogger(const QString& source, int block, const QString& destination,
                   std::string_view location) {
    return CopyLogger(source, destination, {LocationLine(location), block, true});
}

}  // namespace korvex
