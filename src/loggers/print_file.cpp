/*
 * Turns a logger file into a print file. ScanHeader reads header lines up to the column title
 * line; then the title box, the header values and a box table of the rows are written in that
 * order through one atomic writer. WriteBoxLine builds each table line from the code page 437
 * characters that CharsOf picks for the line kind and the columns that LayoutOf gives for the
 * logger type. ScanHeader must leave the reader just past the column titles, since WriteTable
 * takes every later piece as a row.
 */
#include "loggers/print_file.h"

#include "base/error_table.h"
#include "base/file_utils.h"
#include "base/line_reader.h"
#include "loggers/logger_file.h"
#include "loggers/logger_reading.h"

namespace korvex {
namespace {

// Logger files are read in pieces of this many characters.
constexpr std::size_t kPieceChars = 299;
// Header lines that match no key before the scan gives up on finding the column titles.
constexpr int kMaxUnknownHeaderLines = 200;
constexpr std::size_t kCellWidth = 10;
constexpr std::size_t kTitleWidth = 30;

// Code page 437 box-drawing bytes, for a printer font with that character set.
namespace cp437 {
constexpr char kHorizontal = '\xC4';
constexpr char kVertical = '\xB3';
constexpr char kDownRight = '\xDA';
constexpr char kDownLeft = '\xBF';
constexpr char kUpRight = '\xC0';
constexpr char kUpLeft = '\xD9';
constexpr char kDownHorizontal = '\xC2';
constexpr char kUpHorizontal = '\xC1';
constexpr char kVerticalRight = '\xC3';
constexpr char kVerticalHorizontal = '\xC5';
constexpr char kVerticalLeft = '\xB4';
}  // namespace cp437

struct BoxChars {
    char left;
    char junction;
    char right;
};

// Only the three border kinds get corners and junctions; a Cells line uses the vertical bar for
// its edges and its column dividers alike.
BoxChars CharsOf(BoxLine kind) {
    using namespace cp437;
    switch (kind) {
        case BoxLine::TopBorder:
            return {kDownRight, kDownHorizontal, kDownLeft};
        case BoxLine::BottomBorder:
            return {kUpRight, kUpHorizontal, kUpLeft};
        case BoxLine::Separator:
            return {kVerticalRight, kVerticalHorizontal, kVerticalLeft};
        case BoxLine::Cells:
            break;
    }
    return {kVertical, kVertical, kVertical};
}

std::vector<std::string> PrintHeadings(int loggerType) {
    std::vector<std::string> headings;
    for (const PrintColumn& column : LayoutOf(loggerType).print) {
        headings.emplace_back(column.heading);
    }
    return headings;
}

// Padded with blanks or cut to `width` characters.
std::string LeftAligned(std::string text, std::size_t width) {
    text.resize(width, ' ');
    return text;
}

// The header values up to the column title line; `rowsFollow` when it was found.
struct ScannedHeader {
    LoggerHeaderValues values;
    bool rowsFollow = false;
};

// Stops at the column title line, at end of file, or once more than 200 lines have matched no key,
// so a file without titles is not read to its end; known keys do not count toward that limit.
ScannedHeader ScanHeader(LineReader& logger) {
    ScannedHeader header;
    int unknownLines = 0;
    std::string line;
    while (!header.rowsFollow && unknownLines <= kMaxUnknownHeaderLines &&
           logger.ReadPiece(kPieceChars, line)) {
        const LoggerLine kind = ReadHeaderLine(line, header.values);
        header.rowsFollow = kind == LoggerLine::ColumnTitles;
        if (kind == LoggerLine::Other) {
            ++unknownLines;
        }
    }
    return header;
}

void WriteTitleBox(const LoggerHeaderValues& header, TextFileWriter& out) {
    std::string title = "DATALOGGER " + std::to_string(WholeNumber(header.loggerNumber));
    const std::string location = TrimField(header.location);
    if (!location.empty()) {
        title += "  " + location;
    }
    // The rule is two characters wider than the title, to cover the blank on each side of it
    // inside the vertical bars.
    const std::string rule(kTitleWidth + 2, cp437::kHorizontal);
    out.Write(cp437::kDownRight + rule + cp437::kDownLeft + "\n");
    out.Write(std::string(1, cp437::kVertical) + ' ' + LeftAligned(title, kTitleWidth) + ' ' +
              cp437::kVertical + "\n");
    out.Write(cp437::kUpRight + rule + cp437::kUpLeft + "\n");
}

void WriteHeaderValues(const LoggerHeaderValues& header, TextFileWriter& out) {
    out.Write("LOGGER NUMBER=" + std::to_string(WholeNumber(header.loggerNumber)) +
              "     LOCATION=" + header.location + "\n");
    out.Write("DATE=" + header.date + "     TIME=" + header.time + "\n");
    out.Write("CHANNEL PLAN=" + header.channelPlanName +
              "   CHANNEL NUMBER=" + std::to_string(WholeNumber(header.channelPlanNumber)) + " \n");
    out.Write("UNITS=" + header.units + "\n");
    out.Write("THRESHOLD LEVEL=" + header.threshold + "\n");
    out.Write("[MEASURES]\n");
}

std::vector<std::string> RowCells(std::string_view row, int loggerType) {
    const MeasurementCells cells = ReadMeasurementRow(row, loggerType);
    std::vector<std::string> printed;
    for (const PrintColumn& column : LayoutOf(loggerType).print) {
        // Each print column names a MeasurementCells member, so the row's cells come out in print
        // order.
        printed.push_back(cells.*column.cell);
    }
    return printed;
}

void WriteTable(const ScannedHeader& header, LineReader& logger, TextFileWriter& out) {
    const int type = header.values.loggerType;
    WriteBoxLine(BoxLine::TopBorder, type, out);
    WriteBoxLine(BoxLine::Cells, type, out, PrintHeadings(type));
    std::string row;
    // Without a column title line no rows are read, and the table is only its top border, its
    // headings and its bottom border.
    while (header.rowsFollow && logger.ReadPiece(kPieceChars, row)) {
        WriteBoxLine(BoxLine::Separator, type, out);
        WriteBoxLine(BoxLine::Cells, type, out, RowCells(row, type));
    }
    WriteBoxLine(BoxLine::BottomBorder, type, out);
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

}  // namespace

int PrintColumnCount(int loggerType) {
    return static_cast<int>(LayoutOf(loggerType).print.size());
}

std::string TrimField(std::string_view text) {
    // Only a line feed is removed; a carriage return before it is not a blank, so it stays.
    if (!text.empty() && text.back() == '\n') {
        text.remove_suffix(1);
    }
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    return std::string(text);
}

// Empty fields are dropped, so "a,,b\r\n" gives two fields, and a field's index depends on the
// fields before it being non-empty.
int SplitRowFields(std::string_view text, std::vector<std::string>& fields) {
    fields.clear();
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = std::min(text.find_first_of(",\r\n", start), text.size());
        if (end > start) {
            fields.push_back(TrimField(text.substr(start, end - start)));
        }
        start = end + 1;
    }
    return static_cast<int>(fields.size());
}

void WriteBoxLine(BoxLine kind, int loggerType, TextFileWriter& printFile,
                  const std::vector<std::string>& cells) {
    // A type with 6 columns gives 1 + 6 x 10 + 5 junctions + 1 = 67 characters before the line
    // break.
    const int columns = PrintColumnCount(loggerType);
    if (columns == 0) {
        return;
    }
    const BoxChars chars = CharsOf(kind);
    std::string line(1, chars.left);
    for (int column = 0; column < columns; ++column) {
        if (column > 0) {
            line.push_back(chars.junction);
        }
        if (kind == BoxLine::Cells) {
            const auto at = static_cast<std::size_t>(column);
            line += LeftAligned(at < cells.size() ? TrimField(cells[at]) : "", kCellWidth);
        } else {
            line.append(kCellWidth, cp437::kHorizontal);
        }
    }
    line.push_back(chars.right);
    line.push_back('\n');
    printFile.Write(line);
}

int ConvertLoggerToPrintFile(const QString& loggerPath, const QString& printPath) {
    LineReader logger(loggerPath);
    if (!logger.IsOpen()) {
        return -1;
    }
    TextFileWriter out;
    // The print file is written atomically, so it appears only if Commit succeeds.
    if (!out.Open(printPath, TextFileWriter::Mode::Atomic)) {
        return -1;
    }
    const ScannedHeader header = ScanHeader(logger);
    WriteTitleBox(header.values, out);
    WriteHeaderValues(header.values, out);
    WriteTable(header, logger, out);
    return out.Commit() ? 0 : -1;
}

int MakePrintFile(const QString& loggerPath, const QString& printPath) {
    // Opening the logger file here first tells its failure apart from a failed write, which
    // ConvertLoggerToPrintFile reports with the same -1.
    if (!LineReader(loggerPath).IsOpen()) {
        return err::kUnableToOpenFile;
    }
    return ConvertLoggerToPrintFile(loggerPath, printPath) == 0 ? 0 : err::kUnableToSaveFile;
}

}  // namespace korvex
