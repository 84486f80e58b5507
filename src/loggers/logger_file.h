#pragma once

#include <string>
#include <string_view>

namespace korvex {

// The measured values of one channel as the text of a logger file's row. Columns a logger
// type does not have are not written; an analog channel leaves the digital ones empty.
struct MeasurementCells {
    std::string channel;
    std::string frequency;
    std::string bandwidth;
    std::string offset;
    std::string modulation;
    std::string annex;
    std::string symbolRate;
    std::string level;
    std::string va;
    std::string cn;
    std::string channelPower;
    std::string mer;  // "C/N DIGITAL" in a type 2 logger
    std::string ber;
};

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

// The column title line of a logger type (2, 3 or 4; type 1 has the columns of type 3),
// without its line break.
std::string LoggerColumnTitles(int loggerType);

// One measurement row, without its line break: the fields right-aligned and cut to the fixed
// widths of the logger type, so the columns line up in any text viewer.
std::string MeasurementRowText(int loggerType, int number, const MeasurementCells& cells);

}  // namespace korvex
