/*
 * Writes and reads the text of logger files: header lines decoded from an index entry, a type's
 * column title line, and fixed-width comma-separated measurement rows. Writing and reading both
 * walk LayoutOf(loggerType).file, so a row reads back into the cells it was written from only
 * under the same logger type.
 */
#include "loggers/logger_file.h"

#include <charconv>
#include <string_view>
#include <vector>

#include "loggers/index_entry.h"
#include "loggers/print_file.h"

namespace korvex {
namespace {

// A field of a row keeps this many characters at most.
constexpr std::size_t kMaxFieldChars = 19;

// A field right-aligned in `width` characters, cut to its first `width` characters.
void AppendField(std::string& row, std::string_view text, std::size_t width) {
    // The comma comes before each field, so the row number opens the row with no comma in front of
    // it.
    row.push_back(',');
    // Cutting first keeps width - text.size() from wrapping: "12" in width 5 gives ",   12", while
    // "123456" in width 5 gives ",12345".
    text = text.substr(0, width);
    row.append(width - text.size(), ' ');
    row.append(text);
}

}  // namespace

std::string_view HeaderKey(std::string_view line) {
    const auto equals = line.find('=');
    return equals == line.npos ? std::string_view() : line.substr(0, equals);
}

// The whole trimmed text must be consumed: " 42 " gives 42, "42x", "" and "+5" give 0, and a value
// beyond int range fails from_chars and also gives 0.
int WholeNumber(std::string_view value) {
    const std::string trimmed = TrimField(value);
    int number = 0;
    const char* end = trimmed.data() + trimmed.size();
    const auto [stop, ec] = std::from_chars(trimmed.data(), end, number);
    return ec == std::errc() && stop == end ? number : 0;
}

std::string LoggerHeaderLines(std::string_view indexEntry) {
    // The units code is decoded first, so the threshold line below is shown in the logger's own
    // units; the units argument is 0 here because only the threshold field uses it.
    const int units = DecodeIndexField(indexEntry, IndexField::Units, 0).number;
    const auto line = [indexEntry, units](std::string_view key, IndexField field) {
        return std::string(key) + "=" + DecodeIndexField(indexEntry, field, units).text + "\n";
    };
    return line("AUDIO CARRIER SIGNAL", IndexField::AudioCarrier) +
           line("UNITS", IndexField::Units) + line("TIME", IndexField::Time) +
           line("DATE", IndexField::Date) + line("AUDIO FREQUENCY", IndexField::AudioFrequency) +
           line("THRESHOLD LEVEL", IndexField::Threshold) +
           "LOGGER TYPE=" + std::to_string(IndexEntryLoggerType(indexEntry)) + "\n";
}

// Both file tables begin with CHANNEL and FREQUENCY, so every type's title line starts with
// kColumnTitlesStart, the text readers look for before rows begin.
std::string LoggerColumnTitles(int loggerType) {
    std::string titles(kNumberTitle);
    for (const FileColumn& column : LayoutOf(loggerType).file) {
        titles += ',';
        titles += column.title;
    }
    return titles;
}

std::string MeasurementRowText(int loggerType, int number, const MeasurementCells& cells) {
    std::string row = std::to_string(number);
    // Row 7 becomes "     7"; a number longer than 6 digits is kept whole, not cut.
    if (row.size() < kNumberWidth) {
        row.insert(0, kNumberWidth - row.size(), ' ');
    }
    for (const FileColumn& column : LayoutOf(loggerType).file) {
        AppendField(row, cells.*column.cell, column.width);
    }
    return row;
}

MeasurementCells ReadMeasurementRow(std::string_view row, int loggerType) {
    std::vector<std::string> fields;
    SplitRowFields(row, fields);
    MeasurementCells cells;
    // Fields are taken in layout order, so a row with too few fields leaves the trailing cells
    // empty.
    std::size_t field = 1;  // after the row number
    for (const FileColumn& column : LayoutOf(loggerType).file) {
        if (field < fields.size()) {
            cells.*column.cell = fields[field++].substr(0, kMaxFieldChars);
        }
    }
    return cells;
}

}  // namespace korvex
