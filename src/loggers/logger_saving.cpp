#include "loggers/logger_saving.h"

#include <string>

#include "base/line_reader.h"
#include "base/text_writer.h"

namespace korvex {
namespace {

constexpr std::size_t kPieceChars = 79;
constexpr std::string_view kLocationKey = "LOCATION";

std::string LocationLine(std::string_view location) {
    location = location.substr(0, location.find_first_of("\r\n"));
    return std::string(kLocationKey) + "=" + std::string(location.substr(0, kMaxLocationChars)) +
           "\n";
}

}  // namespace

bool CopyWithLocation(const QString& source, const QString& destination,
                      std::string_view location) {
    LineReader reader(source);
    if (!reader.IsOpen()) {
        return false;
    }
    TextFileWriter writer;
    if (!writer.Open(destination, TextFileWriter::Mode::Atomic)) {
        return false;
    }
    const std::string locationLine = LocationLine(location);
    bool atLineStart = true;  // a long line arrives in pieces; only its first may be the key
    std::string piece;
    while (reader.ReadPiece(kPieceChars, piece)) {
        const bool isLocation = atLineStart && piece.starts_with(kLocationKey);
        atLineStart = piece.back() == '\n';
        if (isLocation) {
            // The rest of an overlong LOCATION line goes with it.
            while (!atLineStart && reader.ReadPiece(kPieceChars, piece)) {
                atLineStart = piece.back() == '\n';
            }
            writer.Write(locationLine);
        } else {
            writer.Write(piece);
        }
    }
    return writer.Commit();
}

}  // namespace korvex
