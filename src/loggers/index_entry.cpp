#include "loggers/index_entry.h"

#include <algorithm>
#include <string>

#include "base/answer_fields.h"
#include "base/conversions.h"

namespace korvex {
namespace {

// The characters at [position, position + count) that the entry holds; fewer, or none, near
// its end.
std::string_view Chars(std::string_view entry, std::size_t position, std::size_t count) {
    return entry.substr(std::min(position, entry.size()), count);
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
    if (code < 0 || code >= static_cast<int>(kUnitsNames.size())) {
        return {};
    }
    return std::string(kUnitsNames[static_cast<std::size_t>(code)]);
}

std::string AudioFrequencyText(const AnswerFields& entry) {
    // The instrument counts in steps of 62.5 kHz; shown in MHz, computed in single precision.
    const float steps = static_cast<float>(entry.SignedWordAt(3));
    const float megahertz = steps * 62.5f * 0.001f;
    return FormatFixed(megahertz, 2);
}

IndexFieldValue Threshold(const AnswerFields& entry, int unitsCode) {
    if (entry.Size() < kFullIndexEntryLength) {
        return {"OFF", kNoThreshold};
    }
    const int threshold = entry.SignedWordAt(75);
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
    const AnswerFields fields(entry);
    switch (field) {
        case IndexField::Time:
            return {Joined(entry, 15, ':', 2), 0};
        case IndexField::Date:
            return {Joined(entry, 21, '/', 4), 0};
        case IndexField::AudioCarrier:
            return {AudioCarrierText(fields.DecimalAt(11, 2)), 0};
        case IndexField::Units: {
            const int code = fields.DecimalAt(13, 2);
            return {UnitsText(code), code};
        }
        case IndexField::AudioFrequency:
            return {AudioFrequencyText(fields), 0};
        case IndexField::Threshold:
            return Threshold(fields, unitsCode);
        case IndexField::Presence:
            return {{}, fields.ByteAt(9)};
    }
    return {};
}

bool HoldsLogger(std::string_view entry) {
    return DecodeIndexField(entry, IndexField::Presence, kUnitsDbuv).number != 0;
}

int UnitsCodeOf(std::string_view name) {
    const auto found = std::find(kUnitsNames.begin(), kUnitsNames.end(), name);
    return found == kUnitsNames.end() ? kUnitsDbuv : static_cast<int>(found - kUnitsNames.begin());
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
    switch (AnswerFields(entry).CharAt(34)) {
        case '1':
            return 3;
        case '2':
            return 4;
        default:
            return 2;
    }
}

int IndexEntryPlanNumber(std::string_view entry) {
    return AnswerFields(entry).DecimalAt(7, 2);
}

}  // namespace korvex
