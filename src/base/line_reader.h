#pragma once

#include <string>

#include <QFile>
#include <QString>

namespace korvex {

// Reads a text file in pieces the way fgets does: a piece ends after its line feed or when it
// holds `maxChars` characters, so a longer line arrives as several pieces. CR LF is read as a
// single line feed, so files from Windows and Linux read alike.
class LineReader {
  public:
    explicit LineReader(const QString& path);

    bool IsOpen() const { return file_.isOpen(); }

    // False at the end of the file (or when it could not be opened).
    bool ReadPiece(std::size_t maxChars, std::string& piece);

  private:
    QFile file_;
};

// One whole line, its pieces of `pieceSize` joined, with its line feed (none on a last line
// without one): for files whose lines may be longer than the pieces they are read in (paths).
// False at the end of the file.
bool ReadWholeLine(LineReader& reader, std::size_t pieceSize, std::string& line);

}  // namespace korvex
