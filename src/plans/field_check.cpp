/*
 * Validates and normalises the text of one channel-grid cell. FieldCheckKind turns a grid column
 * into a check kind, and both CheckChannelField and FormatChannelField take that kind. The numeric
 * kinds share one table of inclusive bounds, error code and decimal places, so a range or a
 * precision is changed in one place. The name kind is handled apart, by its length and characters.
 */
#include "plans/field_check.h"

#include <optional>

#include "base/conversions.h"
#include "base/error_table.h"
#include "plans/channel_plan.h"

namespace korvex {
namespace {

// Bounds are inclusive at both ends: a frequency of exactly 5 or 1005 passes, while 1005.01 fails
// with err::kFrequency.
struct NumericRule {
    double low;
    double high;
    int errorCode;
    int decimals;
};

// Returns no rule for the name kind and for kNoCheck. Callers then treat the text as unchecked and
// unformatted.
std::optional<NumericRule> RuleOf(int kind) {
    switch (kind) {
        case kFrequencyCheck:
            return NumericRule{5, 1005, err::kFrequency, 2};
        case kBandwidthCheck:
            return NumericRule{0.3, 9.9, err::kBandwidth, 1};
        case kSymbolRateCheck:
            return NumericRule{1000, 7200, err::kSymbolRate, 0};
        case kOffsetCheck:
            return NumericRule{-2, 2, err::kOffset, 1};
        default:
            return std::nullopt;
    }
}

bool IsNameCharacter(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' ||
           c == '-' || c == ' ';
}

// Returns 0 for one to four characters from the allowed set. "A 1" passes; an empty text, a
// five-character text or "A.1" returns err::kChannelName.
int CheckChannelName(std::string_view text) {
    if (text.empty() || text.size() > 4) {
        return err::kChannelName;
    }
    for (char c : text) {
        if (!IsNameCharacter(c)) {
            return err::kChannelName;
        }
    }
    return 0;
}

}  // namespace

int FieldCheckKind(int column) {
    switch (column) {
        case kNameColumn:
            return kNameCheck;
        case kAnalogFrequencyColumn:
        case kDigitalFrequencyColumn:
            return kFrequencyCheck;
        case kOffsetColumn:
            return kOffsetCheck;
        case kBandwidthColumn:
            return kBandwidthCheck;
        case kSymbolRateColumn:
            return kSymbolRateCheck;
        default:
            return kNoCheck;
    }
}

int CheckChannelField(int kind, std::string_view text) {
    if (kind == kNameCheck) {
        return CheckChannelName(text);
    }
    const std::optional<NumericRule> rule = RuleOf(kind);
    if (!rule) {
        return 0;
    }
    // An empty cell or a text with two points can reach us despite the editor's key filter.
    const std::optional<double> value = ParseDecimal(text);
    if (!value || *value < rule->low || *value > rule->high) {
        return rule->errorCode;
    }
    return 0;
}

std::string FormatChannelField(int kind, std::string_view text) {
    const std::optional<NumericRule> rule = RuleOf(kind);
    // Text is only parsed for a numeric kind. For example, frequency "12.3" is written with the
    // rule's two decimals, and "abc" comes back as it was.
    const std::optional<double> value = rule ? ParseDecimal(text) : std::nullopt;
    if (!value) {
        return std::string(text);
    }
    return FormatFixed(*value, rule->decimals);
}

}  // namespace korvex
