#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include <QString>

namespace korvex {

// The header values of a logger file as the logger view shows them.
struct LoggerHeaderValues {
    std::string loggerNumber;
    std::string location;
    std::string time;
    std::string date;
    std::string audioCarrier;
    std::string audioFrequency;
    std::string units;
    std::string threshold;
    std::string channelPlanName;
    std::string channelPlanNumber;  // the channel count, also the number of rows expected
    int loggerType = 0;
};

// The columns of the logger view's grid: Name, Freq, Bw, Offset, Mod, System, S.R., Level,
// V/A, C/N, Ch.Pwr, MER, BER.
inline constexpr int kLoggerGridColumns = 13;
using LoggerGridRow = std::array<std::string, kLoggerGridColumns>;
// The level of an analog channel; the channel power, empty for an analog one, of a digital one.
inline constexpr int kLevelGridColumn = 7;
inline constexpr int kChannelPowerGridColumn = 10;

// The grid holds this many measurement rows.
inline constexpr int kMaxLoggerGridRows = 149;

struct LoggerContents {
    LoggerHeaderValues header;
    std::vector<LoggerGridRow> rows;
};

// One measurement row in the grid's columns: channel to offset in columns 0-3; for types 3 and
// 4 modulation to BER in columns 4-12, for other types level to C/N digital in columns 7-11.
LoggerGridRow MeasurementGridRow(std::string_view row, int loggerType);

// Reads a logger file for the view: its header values and at most "CHANNEL NUMBER" rows (and
// no more than the grid holds). 0; -65 when the file cannot be opened or has no column title
// line; -100 for a multiple-logger file, which the view does not show.
int ReadLoggerFile(const QString& path, LoggerContents& contents);

// Reads every logger of a logger file for an export, in file order: the one logger of a
// single-logger file, or each logger of a multiple-logger file, with all its rows. A logger's
// rows end after "CHANNEL NUMBER" of them or at the next logger's device line, whichever comes
// first; a logger without column titles is left out. 0; -65 when the file cannot be opened or
// holds no logger with column titles.
int ReadEveryLogger(const QString& path, std::vector<LoggerContents>& loggers);

}  // namespace korvex
