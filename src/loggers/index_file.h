#pragma once

#include <optional>
#include <string>
#include <vector>

#include <QString>

namespace korvex {

// The index entries of a logger index file ("logger.tlg", written by the index receive): the
// lines after its "[LOGGERS]" line, the entry of logger 0 first, without line ends. A receive
// stopped early leaves fewer than 55. Nothing when the file cannot be opened.
std::optional<std::vector<std::string>> ReadIndexEntries(const QString& path);

}  // namespace korvex
