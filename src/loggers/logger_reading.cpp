#include "loggers/logger_reading.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "base/error_table.h"
#include "base/file_utils.h"
#include "base/line_reader.h"
#include "loggers/logger_file.h"

namespace korvex {
namespace {

// The view reads its file in pieces of this many characters, and no more than this many.
constexpr std::size_t kViewPieceChars = 149;
constexpr int kMaxViewLines = 202;
// An export reads every line whole, as long as the print conversion takes them.
constexpr std::size_t kExportPieceChars = 299;
constexpr std::size_t kNoRowLimit = std::numeric_limits<std::size_t>::max();

std::string_view WithoutLineBreak(std::string_view line) {
    if (!line.empty() && line.back() == '\n') {
        line.remove_suffix(1);
    }
    return line;
}

struct HeaderKeyText {
    std::string_view name;
    std::string LoggerHeaderValues::*value;  // none: known, but not kept
};

// In the order they are tested; the first the line's key holds decides.
constexpr HeaderKeyText kHeaderKeys[] = {
    {"LOGGER NUMBER", &LoggerHeaderValues::loggerNumber},
    {"LOCATION", &LoggerHeaderValues::location},
    {"TIME", &LoggerHeaderValues::time},
    {"DATE", &LoggerHeaderValues::date},
    {"AUDIO CARRIER SIGNAL", &LoggerHeaderValues::audioCarrier},
    {"AUDIO FREQUENCY", &LoggerHeaderValues::audioFrequency},
    {"UNITS", &LoggerHeaderValues::units},
    {"THRESHOLD LEVEL", &LoggerHeaderValues::threshold},
    {"CHANNEL PLAN", &LoggerHeaderValues::channelPlanName},
    {"CHANNEL NUMBER", &LoggerHeaderValues::channelPlanNumber},
    {"OPTION THRESHOLD", nullptr},
};
constexpr std::string_view kLoggerTypeKey = "LOGGER TYPE";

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
            contents_.rows.push_back(ReadMeasurementRow(line, contents_.header.loggerType));
            const std::size_t count = contents_.rows.size();
            const int expected = WholeNumber(contents_.header.channelPlanNumber);
            if ((expected > 0 && count == static_cast<std::size_t>(expected)) ||
                count == maxRows_) {
                full_ = true;
                return;
            }
        }
        if (ReadHeaderLine(line, contents_.header) == LoggerLine::ColumnTitles) {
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

LoggerLine ReadHeaderLine(std::string_view line, LoggerHeaderValues& header) {
    const std::string_view key = HeaderKey(line);
    const auto has = [key](std::string_view name) { return key.find(name) != key.npos; };
    const auto known = std::find_if(std::begin(kHeaderKeys), std::end(kHeaderKeys),
                                    [&has](const HeaderKeyText& text) { return has(text.name); });
    if (known != std::end(kHeaderKeys)) {
        if (known->value != nullptr) {
            header.*known->value = ValueAfterEquals(line);
        }
        return LoggerLine::HeaderKey;
    }
    if (line.find(kColumnTitlesStart) != line.npos) {
        return LoggerLine::ColumnTitles;
    }
    if (has(kLoggerTypeKey)) {
        header.loggerType = WholeNumber(ValueAfterEquals(line));
        return LoggerLine::HeaderKey;
    }
    return LoggerLine::Other;
}

bool IsDeviceLine(std::string_view line) {
    return HeaderKey(line).find("DEVICE") != std::string_view::npos;
}

int LoggerBlocks::Take(std::string_view piece) {
    atDeviceLine_ = atLineStart_ && IsDeviceLine(piece);
    if (atDeviceLine_) {
        ++deviceLines_;
    }
    atLineStart_ = !piece.empty() && piece.back() == '\n';
    return std::max(deviceLines_ - 1, 0);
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

int ReadEveryLogger(const QString& path, std::vector<LoggerInFile>& loggers) {
    loggers.clear();
    LineReader reader(path);
    if (!reader.IsOpen()) {
        return err::kUnableToOpenFile;
    }
    LoggerBlocks blocks;
    int current = 0;
    LoggerBlock block(kNoRowLimit);
    const auto finishLogger = [&] {
        if (block.RowsReached()) {
            loggers.push_back({current, block.TakeContents()});
        }
        block = LoggerBlock(kNoRowLimit);
    };
    std::string piece;
    while (reader.ReadPiece(kExportPieceChars, piece)) {
        const int at = blocks.Take(piece);
        // Each logger begins at its device line, which also ends the rows of one that holds
        // fewer rows than its plan has channels.
        if (block.Full() || blocks.AtDeviceLine()) {
            finishLogger();
        }
        current = at;
        block.Take(WithoutLineBreak(piece));
    }
    finishLogger();
    return loggers.empty() ? err::kUnableToOpenFile : 0;
}

}  // namespace korvex
