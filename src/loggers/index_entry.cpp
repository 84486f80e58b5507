#include "loggers/index_entry.h"

#include <algorithm>
#include <string>

#include "base/conversions.h"

namespace korvex {
namespace {

// The characters at [position, position + count) that the entry holds; fewer, or none, near
// its end.
std::string_view Chars(std::string_view entry, std::size_t position, std::size_t count) {
    return entry.substr(std::min(position, entry.size()), count);
}

// Leading blanks skipped, digits read up to the first other character; no digit gives 0.
int TwoDecimalDigits(std::string_view entry, std::size_t position) {
    std::string_view digits = Chars(entry, position, 2);
    while (!digits.empty() && digits.front() == ' ') {
        digits.remove_prefix(1);
    }
    int value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') {
            break;
        }
        value = value * 10 + (c - '0');
    }
    return value;
}

// Signed 16-bit value from four hexadecimal digits, low byte first.
int SignedWord(std::string_view entry, std::size_t position) {
    return static_cast<int>(DecodeHexNumber(Chars(entry, position, 4), 10, 1));
}

// Two pairs of characters and a last group of `last` characters, joined by a separator:
// "14:05:30", "24/12/2026".
std::string Joined(std::string_view entry, std::size_t position, char separator, std::size_t last) {
    std::string text;
    text.append(Chars(entry, position, 2));
    text.push_back(separator);
    text.append(Chars(entry, position + 2, 2));
    text.push_back(separator);
    text.append(Chars(entry, position + 4, last));
    return text;
}

std::string AudioCarrierText(int code) {
    switch (code) {
        case 1:
            return "FM";
        case 2:
            return "AM";
        default:
            return {};
    }
}

std::string UnitsText(int code) {
    switch (code) {
        case kUnitsDbuv:
            return "dBuV";
        case kUnitsDbmv:
            return "dBmV";
        case kUnitsDbm:
            return "dBm";
        default:
            return {};
    }
}

std::string AudioFrequencyText(std::string_view entry) {
    // The instrument counts in steps of 62.5 kHz; shown in MHz, computed in single precision.
    const float steps = static_cast<float>(SignedWord(entry, 3));
    const float megahertz = steps * 62.5f * 0.001f;
    return FormatFixed(megahertz, 2);
}

IndexFieldValue Threshold(std::string_view entry, int unitsCode) {
    if (entry.size() < kFullIndexEntryLength) {
        return {"OFF", kNoThreshold};
    }
    const int threshold = SignedWord(entry, 75);
    if (threshold == kNoThreshold) {
        return {"OFF", threshold};
    }
    // A threshold that converts to 0 (60 dBuV in dBmV) is an empty text: logger files from
    // earlier receives have it that way, and they must read the same.
    const int converted = ConvertToUnits(threshold, unitsCode);
    return {converted == 0 ? std::string() : std::to_string(converted), threshold};
}

}  // namespace

IndexFieldValue DecodeIndexField(std::string_view entry, IndexField field, int unitsCode) {
    switch (field) {
        case IndexField::Time:
            return {Joined(entry, 15, ':', 2), 0};
        case IndexField::Date:
            return {Joined(entry, 21, '/', 4), 0};
        case IndexField::AudioCarrier:
            return {AudioCarrierText(TwoDecimalDigits(entry, 11)), 0};
        case IndexField::Units: {
            const int code = TwoDecimalDigits(entry, 13);
            return {UnitsText(code), code};
        }
        case IndexField::AudioFrequency:
            return {AudioFrequencyText(entry), 0};
        case IndexField::Threshold:
            return Threshold(entry, unitsCode);
        case IndexField::Presence:
            return {{}, ParseHexByte(Chars(entry, 9, 2))};
    }
    return {};
}

int ConvertToUnits(int dbuv, int unitsCode) {
    switch (unitsCode) {
        case kUnitsDbmv:
            return dbuv - 60;
        case kUnitsDbm:
            return dbuv - 110;
        default:
            return dbuv;
    }
}

int IndexEntryLoggerType(std::string_view entry) {
    const std::string_view type = Chars(entry, 34, 1);
    if (type == "1") {
        return 3;
    }
    if (type == "2") {
        return 4;
    }
    return 2;
}

int IndexEntryPlanNumber(std::string_view entry) {
    return TwoDecimalDigits(entry, 7);
}

}  // namespace korvex
