#pragma once

#include <optional>
#include <string>
#include <vector>

#include <QString>

namespace korvex {

// One "key=value" line of a key file, with the "[SECTION]" it stands under ("" before any).
struct KeyLine {
    std::string section;
    std::string key;
    std::string value;
    int lineNumber = 0;  // from 1, as an editor counts; 0 for a line not read from a file
};

// A small text file of "[SECTION]" lines and "key=value" lines, the program's own settings
// and the like. Blank lines, the file banner and lines starting with "#" or ";" carry nothing.
struct KeyFile {
    std::vector<KeyLine> lines;
    // Lines that are none of the above (no "=", an unclosed "["), by line number, so a reader
    // can name them while it takes what it can.
    std::vector<int> faultyLines;

    // The value of the first line with that section and key; nothing when there is none.
    std::optional<std::string> Value(std::string_view section, std::string_view key) const;
    // Every value of that section and key, in file order.
    std::vector<std::string> Values(std::string_view section, std::string_view key) const;
};

// Reads the whole file; nothing when it cannot be opened. Keys and section names keep their
// case; blanks around keys and values are dropped.
std::optional<KeyFile> ReadKeyFile(const QString& path);

// Writes the banner, the lines (a "[SECTION]" line before each change of section; lines
// without a section go first) and
// "[END]", with CR LF, replacing the file whole or not at all. False when it could not be
// written, or when a key or value holds a line break (it would add lines of its own).
bool WriteKeyFile(const QString& path, const std::vector<KeyLine>& lines);

}  // namespace korvex
