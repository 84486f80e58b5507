#pragma once

#include <cstddef>
#include <string_view>

#include <QString>

namespace korvex {

// The longest location kept, so the "LOCATION" line stays within the 79 characters that
// readers of logger files take at once.
inline constexpr std::size_t kMaxLocationChars = 69;

// Copies a logger file line by line with its "LOCATION" line set to `location` (up to its
// first line break, cut to kMaxLocationChars). `destination` may be the source itself (Save)
// or another file (Save As); it is replaced whole or not at all. False when the source cannot
// be opened or the destination cannot be written; nothing is changed then.
bool CopyWithLocation(const QString& source, const QString& destination, std::string_view location);

}  // namespace korvex
