#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace korvex {

// A number as a spreadsheet reads it: "62", "-0.02", "1.2E-5", never "inf" or "nan".
bool IsNumber(std::string_view text);

// A measured value of a logger file as the instrument's mark and its number.
struct MarkedValue {
    std::string number;
    std::string mark;
};

// "<35" gives 35 and "<", "<0.0E-7" gives 0.0E-7 and "<", "UL" no number and "UL".
MarkedValue SplitMark(const std::string& cell);

// The threshold of a logger's header, in the logger's units; none for "OFF". A threshold of 0
// (60 dBuV in dBmV) is written into the logger file as an empty text, yet it is a threshold
// the levels were held at: it gives "0".
std::optional<std::string> LoggerThreshold(const std::string& headerText);

}  // namespace korvex
