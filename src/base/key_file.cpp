/*
 * Reads and writes key files. ReadKeyFile takes lines through LineReader, trims them and skips
 * those that carry nothing. It tracks the current section and records faulty lines by their
 * number. KeyFile::Value and Values search the lines in file order. WriteKeyFile rejects any line
 * break before it opens the target, then writes the banner, a header at each change of section,
 * the key lines and the end marker, and commits the whole file at once.
 */
#include "base/key_file.h"

#include "base/file_banner.h"
#include "base/line_reader.h"
#include "base/text_writer.h"

namespace korvex {
namespace {

// Long enough for any path; a longer line still arrives whole (its pieces are joined).
constexpr std::size_t kPieceSize = 4096;
// The banner's middle line. Matching it lets a file written here be read back without its banner
// counting as faulty; the banner's separator lines already start with '#'.
constexpr std::string_view kBannerTitle = "KORVEX Vantage S:    PC REMOTE PROGRAM";
constexpr std::string_view kEndLine = "[END]";

// Only spaces and tabs are trimmed; an all-blank text gives "".
std::string Trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    const std::size_t last = text.find_last_not_of(" \t");
    return std::string(text.substr(first, last - first + 1));
}

bool ReadLine(LineReader& reader, std::string& line) {
    if (!ReadWholeLine(reader, kPieceSize, line)) {
        return false;
    }
    // ReadWholeLine returns true only for a non-empty line, so back() is valid.
    if (line.back() == '\n') {
        line.pop_back();
    }
    return true;
}

// This is applied after trimming, so an indented "#" line is a comment too.
bool CarriesNothing(const std::string& line) {
    return line.empty() || line.front() == '#' || line.front() == ';' || line == kBannerTitle ||
           line == kEndLine;
}

bool HoldsLineBreak(const std::string& text) {
    return text.find_first_of("\r\n") != std::string::npos;
}

}  // namespace

std::optional<std::string> KeyFile::Value(std::string_view section, std::string_view key) const {
    for (const KeyLine& line : lines) {
        if (line.section == section && line.key == key) {
            return line.value;
        }
    }
    return std::nullopt;
}

std::vector<std::string> KeyFile::Values(std::string_view section, std::string_view key) const {
    std::vector<std::string> values;
    for (const KeyLine& line : lines) {
        if (line.section == section && line.key == key) {
            values.push_back(line.value);
        }
    }
    return values;
}

std::optional<KeyFile> ReadKeyFile(const QString& path) {
    LineReader reader(path);
    if (!reader.IsOpen()) {
        return std::nullopt;
    }
    KeyFile file;
    std::string section;
    std::string raw;
    // number counts every physical line, skipped ones included, so faultyLines and lineNumber
    // match an editor.
    for (int number = 1; ReadLine(reader, raw); ++number) {
        const std::string line = Trimmed(raw);
        if (CarriesNothing(line)) {
            continue;
        }
        if (line.front() == '[') {
            // "[]" sets the empty section; an unclosed "[" is faulty and leaves the current
            // section unchanged.
            if (line.back() == ']') {
                section = Trimmed(std::string_view(line).substr(1, line.size() - 2));
            } else {
                file.faultyLines.push_back(number);
            }
            continue;
        }
        const std::size_t equals = line.find('=');
        // equals == 0 means an empty key, as in "=5".
        if (equals == std::string::npos || equals == 0) {
            file.faultyLines.push_back(number);
            continue;
        }
        // "  rate = 12 " gives key "rate" and value "12". Duplicates are all kept, and Value
        // returns the first.
        file.lines.push_back({section, Trimmed(std::string_view(line).substr(0, equals)),
                              Trimmed(std::string_view(line).substr(equals + 1)), number});
    }
    return file;
}

bool WriteKeyFile(const QString& path, const std::vector<KeyLine>& lines) {
    for (const KeyLine& line : lines) {
        if (HoldsLineBreak(line.section) || HoldsLineBreak(line.key) ||
            HoldsLineBreak(line.value)) {
            return false;
        }
    }
    TextFileWriter writer;
    if (!writer.Open(path, TextFileWriter::Mode::Atomic)) {
        return false;
    }
    writer.Write(kFileBanner);
    // The last section written; it stays null until one is written, so leading lines with an empty
    // section get no header.
    const std::string* section = nullptr;
    for (const KeyLine& line : lines) {
        // A header is written at every change: sections A, B, A give three headers, and an empty
        // section after a named one gets "[]", which reads back as "".
        if (section ? *section != line.section : !line.section.empty()) {
            section = &line.section;
            writer.Write("[" + line.section + "]\n");
        }
        writer.Write(line.key + "=" + line.value + "\n");
    }
    writer.Write(std::string(kEndLine) + "\n");
    return writer.Commit();
}

}  // namespace korvex
