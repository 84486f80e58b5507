#pragma once

#include <array>
#include <string>
#include <string_view>

namespace korvex {

// The instrument's logger slots, numbered from 0 to 54.
inline constexpr int kLoggerSlots = 55;

// The fields of an index entry, the instrument's answer describing one logger slot.
enum class IndexField {
    Time = 0,
    Date = 1,
    AudioCarrier = 2,
    Units = 3,
    AudioFrequency = 4,
    Threshold = 5,
    Presence = 6,
};

// Units codes of a logger: the instrument measures in dBuV; the others are shown shifted.
enum UnitsCode { kUnitsDbuv = 0, kUnitsDbmv = 1, kUnitsDbm = 2 };

// The units as logger files name them, by units code.
inline constexpr std::array<std::string_view, 3> kUnitsNames = {"dBuV", "dBmV", "dBm"};

// The units code of a units name; dBuV for any other text.
int UnitsCodeOf(std::string_view name);

// The threshold value that means "no threshold", in dBuV.
inline constexpr int kNoThreshold = 20;

// The shortest entry that holds every field, the threshold at positions 75-78 included.
inline constexpr std::size_t kFullIndexEntryLength = 79;

struct IndexFieldValue {
    std::string text;  // at most 19 characters
    // The units code for Units, the threshold in dBuV for Threshold, the presence byte for
    // Presence; 0 otherwise.
    int number = 0;
};

// One field of an index entry as display text. A field whose characters are missing decodes
// from those that are there, except the threshold: an entry too short to hold it (one answer
// report carries fewer characters than the entry's full length) has no threshold, shown "OFF"
// and numbered kNoThreshold, rather than a threshold of 0 dBuV that would clamp every level.
// `unitsCode` is the entry's own units code; the threshold is shown in those units.
IndexFieldValue DecodeIndexField(std::string_view entry, IndexField field, int unitsCode);

// Whether the entry is a stored logger's: its presence byte is not 0.
bool HoldsLogger(std::string_view entry);

// A level in dBuV in the units of `unitsCode` (dBmV: minus 60, dBm: minus 110).
int ConvertToUnits(int dbuv, int unitsCode);

// The logger type from position 34: '1' type 3, '2' type 4, anything else type 2.
int IndexEntryLoggerType(std::string_view entry);

// The channel plan number from positions 7-8.
int IndexEntryPlanNumber(std::string_view entry);

}  // namespace korvex
