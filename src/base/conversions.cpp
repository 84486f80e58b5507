/*
 * Converts between numbers and the hex and decimal texts used by instrument answers and plan
 * files. Hex digits are read two ways: HexDigitValue and HexByteValue accept either case and
 * report failure, while ParseHexByte and DecodeHexNumber count any non-upper-case or missing
 * character as zero. ParseDecimal reads decimal text, FormatFixed writes it, and
 * CarrierFrequencyText combines them to shift a frequency by about half its bandwidth.
 */
#include "base/conversions.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace korvex {
namespace {

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\n' ||
                             text.back() == '\r')) {
        text.remove_suffix(1);
    }
    return text;
}

}  // namespace

std::string HexText(unsigned value) {
    char text[16];
    // Values up to 255 get two digits and larger ones get four, so 10 gives "0A" and 300 gives
    // "012C"; values above 0xFFFF simply take more digits.
    std::snprintf(text, sizeof text, value < 256 ? "%.2X" : "%.4X", value);
    return text;
}

std::string HexWordText(unsigned value, bool keepOrder) {
    value &= 0xFFFFu;
    if (!keepOrder) {
        // Swaps the two bytes, so 0x1234 is written "3412".
        value = ((value & 0xFFu) << 8) | (value >> 8);
    }
    char text[8];
    std::snprintf(text, sizeof text, "%.4X", value);
    return text;
}

int InstrumentHexDigit(char digit) {
    // Lower case is no digit to the instrument.
    const bool upperOrDecimal = (digit >= '0' && digit <= '9') || (digit >= 'A' && digit <= 'F');
    return upperOrDecimal ? HexDigitValue(digit) : 0;
}

int HexDigitValue(char digit) {
    if (digit >= '0' && digit <= '9') {
        return digit - '0';
    }
    if (digit >= 'A' && digit <= 'F') {
        return digit - 'A' + 10;
    }
    if (digit >= 'a' && digit <= 'f') {
        return digit - 'a' + 10;
    }
    return -1;
}

std::optional<int> HexByteValue(std::string_view text) {
    if (text.size() < 2) {
        return std::nullopt;
    }
    const int high = HexDigitValue(text[0]);
    const int low = HexDigitValue(text[1]);
    if (high < 0 || low < 0) {
        return std::nullopt;
    }
    return high * 16 + low;
}

int ParseHexByte(std::string_view twoChars) {
    // A missing character counts as digit 0, so "A" alone reads as 0xA0 = 160.
    const int high = twoChars.size() > 0 ? InstrumentHexDigit(twoChars[0]) : 0;
    const int low = twoChars.size() > 1 ? InstrumentHexDigit(twoChars[1]) : 0;
    return high * 16 + low;
}

double DecodeHexNumber(std::string_view text, int kind, int order) {
    int byteCount = 0;
    switch (kind) {
        case 10:
        case 11:
            byteCount = 2;
            break;
        case 12:
        case 13:
            byteCount = 4;
            break;
        default:
            return -1;
    }
    if (order != 0 && order != 1) {
        return 0;
    }
    std::uint32_t value = 0;
    for (int i = 0; i < byteCount; ++i) {
        const std::size_t at = static_cast<std::size_t>(i) * 2;
        const auto byte = static_cast<std::uint32_t>(
            ParseHexByte(at < text.size() ? text.substr(at, 2) : std::string_view()));
        // Order 0 takes the first byte as the most significant and order 1 as the least, so "3412"
        // with kind 11 and order 1 gives 0x1234 = 4660.
        const int shift = order == 0 ? (byteCount - 1 - i) * 8 : i * 8;
        value |= byte << shift;
    }
    switch (kind) {
        case 10:
            // Kind 10 reads the 16 bits as signed, so "FFFF" gives -1; kind 12 does the same for
            // 32 bits.
            return static_cast<std::int16_t>(value);
        case 11:
            return static_cast<std::uint16_t>(value);
        case 12:
            return static_cast<std::int32_t>(value);
        default:
            return value;
    }
}

std::optional<double> ParseDecimal(std::string_view text) {
    text = Trimmed(text);
    if (text.empty()) {
        return std::nullopt;
    }
    double value = 0;
    const auto [end, ec] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    // Text left after the number fails the parse, so "1.5x" is rejected rather than read as 1.5,
    // and fixed format refuses exponents.
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

std::string FormatFixed(double value, int decimals) {
    const double scale = std::pow(10.0, decimals);
    double rounded = std::round(value * scale) / scale;
    if (rounded == 0) {
        rounded = 0;  // no "-0.00"
    }
    char text[64];
    const auto [end, ec] =
        std::to_chars(text, text + sizeof text, rounded, std::chars_format::fixed, decimals);
    if (ec != std::errc()) {
        return "0";
    }
    return std::string(text, end);
}

std::string CarrierFrequencyText(std::string_view frequency, std::string_view bandwidth,
                                 bool toCarrier) {
    // Text that cannot be parsed counts as 0, so an empty bandwidth gives a shift of -1.25.
    const double f = ParseDecimal(frequency).value_or(0);
    const double bw = ParseDecimal(bandwidth).value_or(0);
    // The shift is half the bandwidth less 1.25: for 8.0 it is 2.75, so "50.50" becomes "47.75"
    // toward the carrier and goes back again.
    const double shift = bw * 0.5 - 1.25;
    const float result = static_cast<float>(toCarrier ? f - shift : f + shift);
    return FormatFixed(result, 2);
}

}  // namespace korvex
