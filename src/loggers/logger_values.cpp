/*
 * Decides whether cell text is a spreadsheet number and splits a logger cell into its instrument
 * mark and number; also reads the header threshold, where "OFF" means none.
 */
#include "loggers/logger_values.h"

#include <charconv>

#include "loggers/print_file.h"

namespace korvex {
namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

bool IsNumber(std::string_view text) {
    std::string_view body = text;
    if (body.starts_with('-')) {
        body.remove_prefix(1);
    }
    if (body.starts_with('.')) {
        body.remove_prefix(1);
    }
    // Requiring a digit after an optional sign and point keeps from_chars from taking "inf" or
    // "nan"; from_chars must then use up the whole text, sign included.
    if (body.empty() || !IsDigit(body.front())) {
        return false;
    }
    double value = 0;
    const char* end = text.data() + text.size();
    return std::from_chars(text.data(), end, value).ptr == end;
}

MarkedValue SplitMark(const std::string& cell) {
    for (std::size_t at = 0; at < cell.size(); ++at) {
        if (IsNumber(std::string_view(cell).substr(at))) {
            return {cell.substr(at), TrimField(cell.substr(0, at))};
        }
    }
    return {std::string(), cell};
}

std::optional<std::string> LoggerThreshold(const std::string& headerText) {
    const std::string text = TrimField(headerText);
    if (text == "OFF") {
        return std::nullopt;
    }
    return text.empty() ? "0" : text;
}

}  // namespace korvex
