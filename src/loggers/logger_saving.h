#pragma once

#include <cstddef>
#include <string_view>

#include <QString>

namespace korvex {

// The longest location kept, so the "LOCATION" line stays within the 79 characters that
// readers of logger files take at once.
inline constexpr std::size_t kMaxLocationChars = 69;

// CopyWithLocation's choice of the LOCATION lines of every logger in the file.
inline constexpr int kEveryLogger = -1;

// Copies a logger file line by line with its "LOCATION" line set to `location` (up to its
// first line break, cut to kMaxLocationChars): every logger's, or only that of the logger in
// `block` (LoggerInFile::block) of a multiple-logger file. `destination` may be the source
// itself (Save) or another file (Save As); it is replaced whole or not at all. False when the
// source cannot be opened or the destination cannot be written; nothing is changed then.
bool CopyWithLocation(const QString& source, const QString& destination, std::string_view location,
                      int block = kEveryLogger);

// Writes the logger in `block` of a multiple-logger file as a logger file of its own, as
// "Receive All" writes a logger into its own file ("DEVICE=KORVEX-10 SE"), with its "LOCATION"
// line set to `location`. Replaced whole or not at all; false when the source cannot be
// opened or the destination cannot be written.
bool ExtractLogger(const QString& source, int block, const QString& destination,
                   std::string_view location);

}  // namespace korvex
