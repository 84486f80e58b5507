#include "loggers/logger_file.h"

#include <charconv>
#include <string_view>

#include "loggers/index_entry.h"
#include "loggers/print_file.h"

namespace korvex {
namespace {

constexpr std::string_view kLevelTitles =
    "NUMBER,CHANNEL,FREQUENCY,BANDWIDTH,OFFSET,LEVEL,  V/A,  C/N,CHANNEL POWER,C/N DIGITAL";
constexpr std::string_view kDigitalTitles =
    "NUMBER,CHANNEL,FREQUENCY,BANDWIDTH,OFFSET,MODULATION,ANNEX,SYMBOLRATE,LEVEL,  V/A,  C/N,"
    "CHANNEL POWER,  MER";
constexpr std::string_view kBerTitle = ",  BER";

// A field right-aligned in `width` characters, cut to its first `width` characters.
void AppendField(std::string& row, std::string_view text, std::size_t width) {
    row.push_back(',');
    text = text.substr(0, width);
    row.append(width - text.size(), ' ');
    row.append(text);
}

bool HasModulationColumns(int loggerType) {
    return loggerType == 1 || loggerType == 3 || loggerType == 4;
}

}  // namespace

std::string_view HeaderKey(std::string_view line) {
    const auto equals = line.find('=');
    return equals == line.npos ? std::string_view() : line.substr(0, equals);
}

int WholeNumber(std::string_view value) {
    const std::string trimmed = TrimField(value);
    int number = 0;
    const char* end = trimmed.data() + trimmed.size();
    const auto [stop, ec] = std::from_chars(trimmed.data(), end, number);
    return ec == std::errc() && stop == end ? number : 0;
}

std::string LoggerHeaderLines(std::string_view indexEntry) {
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

std::string LoggerColumnTitles(int loggerType) {
    std::string titles(HasModulationColumns(loggerType) ? kDigitalTitles : kLevelTitles);
    if (loggerType == 4) {
        titles += kBerTitle;
    }
    return titles;
}

std::string MeasurementRowText(int loggerType, int number, const MeasurementCells& cells) {
    std::string row = std::to_string(number);
    if (row.size() < 6) {
        row.insert(0, 6 - row.size(), ' ');
    }
    AppendField(row, cells.channel, 7);
    AppendField(row, cells.frequency, 9);
    AppendField(row, cells.bandwidth, 9);
    AppendField(row, cells.offset, 6);
    if (!HasModulationColumns(loggerType)) {
        AppendField(row, cells.level, 5);
        AppendField(row, cells.va, 5);
        AppendField(row, cells.cn, 5);
        AppendField(row, cells.channelPower, 13);
        AppendField(row, cells.mer, 11);
        return row;
    }
    AppendField(row, cells.modulation, 10);
    AppendField(row, cells.annex, 5);
    AppendField(row, cells.symbolRate, 10);
    AppendField(row, cells.level, 5);
    AppendField(row, cells.va, 5);
    AppendField(row, cells.cn, 5);
    AppendField(row, cells.channelPower, 13);
    AppendField(row, cells.mer, 5);
    if (loggerType == 4) {
        AppendField(row, cells.ber, 7);
    }
    return row;
}

}  // namespace korvex
