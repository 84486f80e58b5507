#include "loggers/csv_export.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include <QString>

#include "base/error_table.h"
#include "base/latin1_text.h"
#include "base/text_writer.h"
#include "loggers/logger_reading.h"
#include "loggers/logger_values.h"
#include "loggers/print_file.h"

namespace korvex {
namespace {

constexpr std::string_view kLoggerTitles[] = {"LOGGER", "LOCATION", "DATE",
                                              "TIME",   "UNITS",    "THRESHOLD"};

// A spreadsheet runs a cell that starts like a formula ("=HYPERLINK(...)" typed as a location,
// or put into a logger file by someone else); a leading apostrophe keeps it text.
std::string NeverFormula(std::string text) {
    constexpr std::string_view kFormulaStarts = "=+-@\t\r";
    if (!text.empty() && kFormulaStarts.find(text.front()) != std::string_view::npos &&
        !IsNumber(text)) {
        text.insert(0, 1, '\'');
    }
    return text;
}

// A field as RFC 4180 writes it: quoted when it holds a comma, a quote or a line break, its
// quotes doubled. Logger files are Latin-1; the table is UTF-8.
std::string CsvField(std::string_view latin1) {
    const std::string text = NeverFormula(Latin1Text(latin1).toUtf8().toStdString());
    if (text.find_first_of(",\"\r\n") == std::string::npos) {
        return text;
    }
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"') {
            quoted += '"';
        }
        quoted += c;
    }
    return quoted + '"';
}

std::string CsvLine(const std::vector<std::string>& fields) {
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) {
            line += ',';
        }
        line += CsvField(fields[i]);
    }
    return line + '\n';
}

std::vector<std::string> TitleFields() {
    std::vector<std::string> titles(std::begin(kLoggerTitles), std::end(kLoggerTitles));
    for (const RowCell& column : kRowCells) {
        titles.emplace_back(column.csvTitle);
        if (column.marked) {
            titles.push_back(std::string(column.csvTitle) + " MARK");
        }
    }
    return titles;
}

std::vector<std::string> RowFields(const LoggerHeaderValues& header, const MeasurementCells& row) {
    std::vector<std::string> fields = {
        TrimField(header.loggerNumber), TrimField(header.location),
        TrimField(header.date),         TrimField(header.time),
        TrimField(header.units),        LoggerThreshold(header.threshold).value_or(""),
    };
    for (const RowCell& column : kRowCells) {
        const std::string& cell = row.*column.cell;
        if (!column.marked) {
            fields.push_back(cell);
            continue;
        }
        MarkedValue value = SplitMark(cell);
        fields.push_back(std::move(value.number));
        fields.push_back(std::move(value.mark));
    }
    return fields;
}

// An empty line or a banner line among the rows measures nothing.
bool HasMeasurement(const MeasurementCells& row) {
    return std::any_of(kRowCells.begin(), kRowCells.end(),
                       [&row](const RowCell& column) { return !(row.*column.cell).empty(); });
}

}  // namespace

int ExportLoggerCsv(const QString& loggerPath, const QString& csvPath) {
    std::vector<LoggerInFile> loggers;
    const int read = ReadEveryLogger(loggerPath, loggers);
    if (read != 0) {
        return read;
    }
    TextFileWriter csv;
    if (!csv.Open(csvPath, TextFileWriter::Mode::Atomic)) {
        return err::kUnableToSaveFile;
    }
    csv.Write(CsvLine(TitleFields()));
    for (const LoggerInFile& logger : loggers) {
        for (const MeasurementCells& row : logger.contents.rows) {
            if (HasMeasurement(row)) {
                csv.Write(CsvLine(RowFields(logger.contents.header, row)));
            }
        }
    }
    return csv.Commit() ? 0 : err::kUnableToSaveFile;
}

}  // namespace korvex
