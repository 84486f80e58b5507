/*
 * Reads a file in pieces of bounded length, turning CR LF into LF and ending a piece at each LF.
 * ReadWholeLine joins pieces until a line ends. A file that failed to open reads as empty.
 */
#include "base/line_reader.h"

namespace korvex {

LineReader::LineReader(const QString& path) : file_(path) {
    (void)file_.open(QIODevice::ReadOnly);
}

bool LineReader::ReadPiece(std::size_t maxChars, std::string& piece) {
    piece.clear();
    if (!file_.isOpen()) {
        return false;
    }
    char c = 0;
    while (piece.size() < maxChars && file_.getChar(&c)) {
        if (c == '\r') {
            char next = 0;
            // A lone CR, or one at end of file, is kept as an ordinary character.
            if (file_.peek(&next, 1) == 1 && next == '\n') {
                continue;  // the '\n' that follows ends the piece
            }
        }
        piece.push_back(c);
        if (c == '\n') {
            break;
        }
    }
    return !piece.empty();
}

bool ReadWholeLine(LineReader& reader, std::size_t pieceSize, std::string& line) {
    line.clear();
    std::string piece;
    while (reader.ReadPiece(pieceSize, piece)) {
        line += piece;
        // The piece is non-empty here; a last line without an LF ends at end of file.
        if (piece.back() == '\n') {
            break;
        }
    }
    return !line.empty();
}

}  // namespace korvex
