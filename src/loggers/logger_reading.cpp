#include "loggers/logger_reading.h"

#include <limits>
#include <utility>

#include "base/error_table.h"
#include "base/file_utils.h"
#include "base/line_reader.h"
#include "loggers/logger_file.h"
#include "loggers/print_file.h"

namespace korvex {
namespace {

// The view reads its file in pieces of this many characters, and no more than this many.
constexpr std::size_t kViewPieceChars = 149;
constexpr int kMaxViewLines = 202;
// An export reads every line whole, as long as the print conversion takes them.
constexpr std::size_t kExportPieceChars = 299;
constexpr std::size_t kNoRowLimit = std::numeric_limits<std::size_t>::max();
// Fields of a row the grid takes, and the characters of each it keeps.
constexpr std::size_t kMaxRowFields = 14;
constexpr std::size_t kMaxFieldChars = 19;

std::string_view WithoutLineBreak(std::string_view line) {
    if (!line.empty() && line.back() == '\n') {
        line.remove_suffix(1);
    }
    return line;
}

// Takes the value of every header key the line names.
void ReadHeaderValues(std::string_view line, LoggerHeaderValues& header) {
    const std::string_view key = HeaderKey(line);
    const auto has = [key](std::string_view name) { return key.find(name) != key.npos; };
    const std::string value = ValueAfterEquals(line);
    const std::pair<std::string_view, std::string*> texts[] = {
        {"LOGGER NUMBER", &header.loggerNumber},
        {"LOCATION", &header.location},
        {"TIME", &header.time},
        {"DATE", &header.date},
        {"AUDIO CARRIER SIGNAL", &header.audioCarrier},
        {"AUDIO FREQUENCY", &header.audioFrequency},
        {"UNITS", &header.units},
        {"THRESHOLD LEVEL", &header.threshold},
        {"CHANNEL PLAN", &header.channelPlanName},
        {"CHANNEL NUMBER", &header.channelPlanNumber},
    };
    for (const auto& [name, text] : texts) {
        if (has(name)) {
            *text = value;
        }
    }
    if (has("LOGGER TYPE")) {
        header.loggerType = WholeNumber(value);
    }
}

// The device line opens every logger of a file.
bool IsDeviceLine(std::string_view line) {
    return HeaderKey(line).find("DEVICE") != std::string_view::npos;
}

bool IsMultipleLoggerFile(std::string_view line) {
    return IsDeviceLine(line) && ValueAfterEquals(line) == "MULTIPLE LOGGER FILE";
}

// One logger's header values and rows, taken line by line: every line is searched for the
// header keys, and the rows begin after the column title line.
class LoggerBlock {
  public:
    explicit LoggerBlock(std::size_t maxRows) : maxRows_(maxRows) {}

    // Takes the next line, without its line break.
    void Take(std::string_view line) {
        if (rowsReached_) {
            contents_.rows.push_back(MeasurementGridRow(line, contents_.header.loggerType));
            const std::size_t count = contents_.rows.size();
            const int expected = WholeNumber(contents_.header.channelPlanNumber);
            if ((expected > 0 && count == static_cast<std::size_t>(expected)) ||
                count == maxRows_) {
                full_ = true;
                return;
            }
        }
        ReadHeaderValues(line, contents_.header);
        if (line.find(kColumnTitlesStart) != std::string_view::npos) {
            rowsReached_ = true;
        }
    }

    bool RowsReached() const { return rowsReached_; }
    // "CHANNEL NUMBER" rows, or as many as the reader keeps, have been taken.
    bool Full() const { return full_; }
    LoggerContents TakeContents() { return std::move(contents_); }

  private:
    LoggerContents contents_;
    std::size_t maxRows_;
    bool rowsReached_ = false;
    bool full_ = false;
};

}  // namespace

LoggerGridRow MeasurementGridRow(std::string_view row, int loggerType) {
    std::vector<std::string> fields;
    SplitRowFields(row, fields);
    fields.resize(kMaxRowFields);
    const auto field = [&fields](int at) {
        return fields[static_cast<std::size_t>(at)].substr(0, kMaxFieldChars);
    };
    LoggerGridRow cells;
    for (int column = 0; column < 4; ++column) {
        cells[column] = field(column + 1);
    }
    if (loggerType == 3 || loggerType == 4) {
        for (int column = 4; column < 13; ++column) {
            cells[column] = field(column + 1);
        }
    } else {
        for (int column = 7; column < 12; ++column) {
            cells[column] = field(column - 2);
        }
    }
    return cells;
}

int ReadLoggerFile(const QString& path, LoggerContents& contents) {
    contents = {};
    LineReader reader(path);
    if (!reader.IsOpen()) {
        return err::kUnableToOpenFile;
    }
    LoggerBlock block(kMaxLoggerGridRows);
    std::string piece;
    for (int lines = 0;
         lines < kMaxViewLines && !block.Full() && reader.ReadPiece(kViewPieceChars, piece);
         ++lines) {
        const std::string_view line = WithoutLineBreak(piece);
        if (IsMultipleLoggerFile(line)) {
            return err::kMultiloggerFile;
        }
        block.Take(line);
    }
    const bool rowsReached = block.RowsReached();
    contents = block.TakeContents();
    return rowsReached ? 0 : err::kUnableToOpenFile;
}

int ReadEveryLogger(const QString& path, std::vector<LoggerContents>& loggers) {
    loggers.clear();
    LineReader reader(path);
    if (!reader.IsOpen()) {
        return err::kUnableToOpenFile;
    }
    LoggerBlock block(kNoRowLimit);
    const auto finishLogger = [&block, &loggers] {
        if (block.RowsReached()) {
            loggers.push_back(block.TakeContents());
        }
        block = LoggerBlock(kNoRowLimit);
    };
    std::string piece;
    while (reader.ReadPiece(kExportPieceChars, piece)) {
        const std::string_view line = WithoutLineBreak(piece);
        // Each logger begins at its device line, which also ends the rows of one that holds
        // fewer rows than its plan has channels.
        if (block.Full() || IsDeviceLine(line)) {
            finishLogger();
        }
        block.Take(line);
    }
    finishLogger();
    return loggers.empty() ? err::kUnableToOpenFile : 0;
}

}  // namespace korvex
