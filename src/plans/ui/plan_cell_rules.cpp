/*
 * Encodes which channel fields apply and which keys each typed column accepts. The rules take the
 * channel's Status, Mode and System texts as they stand in the cells and depend only on the column
 * order of the plan.
 */
#include "plans/ui/plan_cell_rules.h"

#include "plans/channel_plan.h"

namespace korvex {
namespace {

bool IsDigit(char key) {
    return key >= '0' && key <= '9';
}

bool IsLetter(char key) {
    return (key >= 'A' && key <= 'Z') || (key >= 'a' && key <= 'z');
}

}  // namespace

bool IsFieldApplicable(int column, std::string_view status, std::string_view mode,
                       std::string_view system) {
    if (column < kNameColumn || column > kAttenuatorColumn) {
        return false;
    }
    // Any status other than exactly "ON", including an empty one, leaves only the Status cell
    // usable so the channel can be switched back on.
    if (status != "ON") {
        return column == kStatusColumn;
    }
    if (mode == "DIGITAL") {
        if (column == kAnalogFrequencyColumn) {
            return false;
        }
        // For example, a DVB-T digital channel keeps Name, F.Dig, Offset, BW, Status, Mode, System
        // and Att.
        return system != "DVB-T" || (column != kSymbolRateColumn && column != kModulationColumn);
    }
    // Any mode other than "DIGITAL" takes the analog rules, which keep only the fields before
    // S.R., without F.Dig.
    return column != kDigitalFrequencyColumn && column < kSymbolRateColumn;
}

bool IsTypedColumn(int column) {
    return (column >= kNameColumn && column <= kBandwidthColumn) || column == kSymbolRateColumn;
}

bool IsKeyAllowed(int column, char key) {
    // Backspace and Enter must pass in every column, or no edit could be corrected or finished.
    if (key == '\b' || key == '\r') {
        return true;
    }
    if (column == kNameColumn) {
        return IsDigit(key) || IsLetter(key) || key == '-' || key == '.' || key == '_' ||
               key == ' ';
    }
    if (column >= kAnalogFrequencyColumn && column <= kBandwidthColumn) {
        // No minus sign: a negative offset only ever comes from a file.
        return IsDigit(key) || key == '.';
    }
    if (column == kSymbolRateColumn) {
        return IsDigit(key);
    }
    // Status, Mode, System, Mod and Att. are never typed into, so they filter nothing.
    return true;
}

}  // namespace korvex
