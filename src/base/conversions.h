#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace korvex {

// "%.2X" below 256, "%.4X" from 256 on.
std::string HexText(unsigned value);

// "%.4X" of a 16-bit value; with keepOrder false its two bytes are exchanged first.
std::string HexWordText(unsigned value, bool keepOrder);

// One hexadecimal digit as the instrument reads it: only '0'-'9' and 'A'-'F' count, any other
// character counts 0.
int InstrumentHexDigit(char digit);

// The value of one hexadecimal digit of either case; -1 for any other character.
int HexDigitValue(char digit);

// The first two characters as one byte, hexadecimal digits of either case; nothing when there
// are fewer or either is no such digit.
std::optional<int> HexByteValue(std::string_view text);

// Two characters as one byte; only '0'-'9' and 'A'-'F' count, any other character counts 0.
int ParseHexByte(std::string_view twoChars);

// 2 (kinds 10 signed, 11 unsigned 16-bit) or 4 (kinds 12 signed, 13 unsigned 32-bit) byte
// pairs from the start of the text. Order 0: first pair most significant; 1: least
// significant; any other order gives 0 and any other kind -1.
double DecodeHexNumber(std::string_view text, int kind, int order);

// A decimal number written with "." whatever the locale; blanks around it are allowed.
// Nothing for an empty text or one that is not a whole number text (e.g. "1.2.3").
std::optional<double> ParseDecimal(std::string_view text);

// `value` with `decimals` decimals, the nearest such value (halves away from zero), "." as
// separator.
std::string FormatFixed(double value, int decimals);

// Carrier (toCarrier) or centre frequency of a channel from the other one and its bandwidth,
// all in MHz: frequency - bandwidth / 2 + 1.25, or + bandwidth / 2 - 1.25. The result is held
// in single precision and written with two decimals. Texts that are not numbers count 0.
std::string CarrierFrequencyText(std::string_view frequency, std::string_view bandwidth,
                                 bool toCarrier);

}  // namespace korvex
