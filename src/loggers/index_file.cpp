#include "loggers/index_file.h"

#include <string_view>

#include "base/line_reader.h"

namespace korvex {
namespace {

// The index is read in pieces of this many characters; an entry is far shorter.
constexpr std::size_t kPieceChars = 99;
constexpr std::string_view kLoggersSection = "[LOGGERS]";

}  // namespace

std::optional<std::vector<std::string>> ReadIndexEntries(const QString& path) {
    LineReader reader(path);
    if (!reader.IsOpen()) {
        return std::nullopt;
    }
    std::vector<std::string> entries;
    bool inSection = false;
    std::string piece;
    while (reader.ReadPiece(kPieceChars, piece)) {
        if (piece.ends_with('\n')) {
            piece.pop_back();
        }
        if (inSection) {
            entries.push_back(piece);
        } else {
            inSection = piece.starts_with(kLoggersSection);
        }
    }
    return entries;
}

}  // namespace korvex
