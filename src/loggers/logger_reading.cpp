#include "loggers/logger_reading.h"

#include "base/error_table.h"
#include "base/file_utils.h"
#include "base/line_reader.h"
#include "loggers/logger_file.h"
#include "loggers/print_file.h"

namespace korvex {
namespace {

// The view reads its file in pieces of this many characters, and no more than this many.
constexpr std::size_t kPieceChars = 149;
constexpr int kMaxLines = 202;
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

bool IsMultipleLoggerFile(std::string_view line) {
    return HeaderKey(line).find("DEVICE") != std::string_view::npos &&
           ValueAfterEquals(line) == "MULTIPLE LOGGER FILE";
}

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
    bool rowsReached = false;
    std::string piece;
    for (int lines = 0; lines < kMaxLines && reader.ReadPiece(kPieceChars, piece); ++lines) {
        const std::string_view line = WithoutLineBreak(piece);
        if (IsMultipleLoggerFile(line)) {
            return err::kMultiloggerFile;
        }
        if (rowsReached) {
            contents.rows.push_back(MeasurementGridRow(line, contents.header.loggerType));
            const auto shown = static_cast<int>(contents.rows.size());
            if (shown == WholeNumber(contents.header.channelPlanNumber) ||
                shown == kMaxLoggerGridRows) {
                break;
            }
        }
        ReadHeaderValues(line, contents.header);
        if (line.find(kColumnTitlesStart) != std::string_view::npos) {
            rowsReached = true;
        }
    }
    return rowsReached ? 0 : err::kUnableToOpenFile;
}

}  // namespace korvex
