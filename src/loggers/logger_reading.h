#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <QString>

#include "loggers/logger_columns.h"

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

// What a line of a logger file is to its readers.
enum class LoggerLine {
    HeaderKey,     // a header key the readers know; its value has been taken
    ColumnTitles,  // the line after which the rows begin
    Other,
};

// The one reading of a logger file's header lines, for the view, the exports and the print:
// the first of the keys "LOGGER NUMBER", "LOCATION", "TIME", "DATE", "AUDIO CARRIER SIGNAL",
// "AUDIO FREQUENCY", "UNITS", "THRESHOLD LEVEL", "CHANNEL PLAN", "CHANNEL NUMBER", "OPTION
// THRESHOLD" (known, not kept) and "LOGGER TYPE" that the line's key (HeaderKey) holds gives
// its value; a line holding "NUMBER,CHANNEL,FREQUENCY" is the column title line.
LoggerLine ReadHeaderLine(std::string_view line, LoggerHeaderValues& header);

// The grid holds this many measurement rows.
inline constexpr int kMaxLoggerGridRows = 149;

struct LoggerContents {
    LoggerHeaderValues header;
    std::vector<MeasurementCells> rows;  // ReadMeasurementRow of each row
};

// Reads a logger file for the view: its header values and at most "CHANNEL NUMBER" rows (and
// no more than the grid holds). 0; -65 when the file cannot be opened or has no column title
// line; -100 for a multiple-logger file, which holds more than one logger to choose from.
int ReadLoggerFile(const QString& path, LoggerContents& contents);

// A logger of a logger file and where it stands in the file.
struct LoggerInFile {
    // The logger's place among the file's loggers, each of which begins at its "DEVICE" line,
    // counted from 0: what CopyWithLocation and ExtractLogger take to name it.
    int block = 0;
    LoggerContents contents;
};

// Reads every logger of a logger file, in file order: the one logger of a single-logger file,
// or each logger of a multiple-logger file, with all its rows. A logger's rows end after
// "CHANNEL NUMBER" of them or at the next logger's device line, whichever comes first; a
// logger without column titles is left out. 0; -65 when the file cannot be opened or holds no
// logger with column titles.
int ReadEveryLogger(const QString& path, std::vector<LoggerInFile>& loggers);

// Tells, piece by piece of a logger file (pieces as LineReader gives them), which logger the
// piece belongs to: each logger begins at its "DEVICE" line.
class LoggerBlocks {
  public:
    // The block of the piece, counted from 0; lines before the first device line are the
    // first logger's (its banner).
    int Take(std::string_view piece);
    // Whether the piece just taken was a device line.
    bool AtDeviceLine() const { return atDeviceLine_; }

  private:
    int deviceLines_ = 0;
    bool atLineStart_ = true;
    bool atDeviceLine_ = false;
};

// Whether a line of a logger file opens a logger: its key names the device.
bool IsDeviceLine(std::string_view line);

}  // namespace korvex
