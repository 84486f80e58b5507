#pragma once

#include <string>
#include <string_view>

#include "loggers/logger_columns.h"

namespace korvex {

// The line after which a logger file's rows begin, in every type.
inline constexpr char kColumnTitlesStart[] = "NUMBER,CHANNEL,FREQUENCY";

// The part of a logger file line that may name a header key: the text before its first "=".
// A line without "=" names none, and a typed location ("LOCATION=Old TIME Hall") can never be
// taken for another key.
std::string_view HeaderKey(std::string_view line);

// A header value as a whole number, blanks around it allowed; anything else is 0, so a damaged
// number never stops a reader.
int WholeNumber(std::string_view value);

// The header lines a logger file takes from its index entry, each ending in a line break:
// "AUDIO CARRIER SIGNAL", "UNITS", "TIME", "DATE", "AUDIO FREQUENCY", "THRESHOLD LEVEL" (in the
// logger's units) and "LOGGER TYPE".
std::string LoggerHeaderLines(std::string_view indexEntry);

// The column title line of a logger type (LayoutOf), without its line break.
std::string LoggerColumnTitles(int loggerType);

// One measurement row, without its line break: the fields right-aligned and cut to the fixed
// widths of the logger type, so the columns line up in any text viewer.
std::string MeasurementRowText(int loggerType, int number, const MeasurementCells& cells);

// The cells of a measurement row as its logger type lays them out: the fields after the row
// number (SplitRowFields), each cut to 19 characters; fields the row lacks are empty, fields
// beyond its type's columns are ignored.
MeasurementCells ReadMeasurementRow(std::string_view row, int loggerType);

}  // namespace korvex
