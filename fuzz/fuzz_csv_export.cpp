// Logger files of any content, as the CSV export reads them: the export finishes without a
// crash, and what it writes is UTF-8 text whose records, by RFC 4180, all have the columns of
// its title row.
#include <QFile>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/error_table.h"
#include "loggers/csv_export.h"
#include "scratch_input.h"

using namespace korvex;

namespace {

// The field count of each record of an RFC 4180 text; empty when the text breaks its rules (a
// quote inside an unquoted field, text after a closing quote, a bare CR or LF, no final CR LF).
std::vector<int> RecordWidths(const QByteArray& csv) {
    std::vector<int> widths;
    int fields = 1;
    bool inQuotes = false;
    bool fieldStart = true;
    bool afterQuote = false;
    for (qsizetype i = 0; i < csv.size(); ++i) {
        const char c = csv[i];
        const char next = i + 1 < csv.size() ? csv[i + 1] : '\0';
        if (inQuotes) {
            if (c == '"' && next == '"') {
                ++i;
            } else if (c == '"') {
                inQuotes = false;
                afterQuote = true;
            }
            continue;
        }
        if (c == ',') {
            ++fields;
            fieldStart = true;
            afterQuote = false;
        } else if (c == '\r' && next == '\n') {
            widths.push_back(fields);
            fields = 1;
            fieldStart = true;
            afterQuote = false;
            ++i;
        } else if (afterQuote || c == '\r' || c == '\n' || (c == '"' && !fieldStart)) {
            return {};
        } else {
            inQuotes = c == '"';
            fieldStart = false;
        }
    }
    if (inQuotes || !fieldStart || fields != 1) {
        return {};
    }
    return widths;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const QString loggerPath = fuzz::InputFile("temp00.log", data, size);
    if (loggerPath.isEmpty()) {
        return 0;
    }
    const QString csvPath = fuzz::ScratchPath("logger.csv");
    QFile::remove(csvPath);
    const int code = ExportLoggerCsv(loggerPath, csvPath);
    if (code != 0) {
        if (code != err::kUnableToOpenFile || QFile::exists(csvPath)) {
            __builtin_trap();
        }
        return 0;
    }
    QFile csv(csvPath);
    if (!csv.open(QIODevice::ReadOnly)) {
        __builtin_trap();
    }
    const QByteArray table = csv.readAll();
    if (QString::fromUtf8(table).toUtf8() != table) {
        __builtin_trap();
    }
    const std::vector<int> widths = RecordWidths(table);
    if (widths.empty()) {
        __builtin_trap();
    }
    for (const int width : widths) {
        if (width != widths.front()) {
            __builtin_trap();
        }
    }
    return 0;
}
