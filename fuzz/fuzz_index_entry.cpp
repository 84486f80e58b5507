// Index entries and measurement answers of any content, as the instrument may answer for a
// logger: every field decodes without a crash into a short text, an entry too short for its
// threshold has none, and a measurement's cells stay short texts.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "loggers/index_entry.h"
#include "loggers/measurement_values.h"

using namespace korvex;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string_view entry(reinterpret_cast<const char*>(data), size);
    for (int field = 0; field <= static_cast<int>(IndexField::Presence); ++field) {
        for (int units = -1; units <= 3; ++units) {
            const IndexFieldValue value =
                DecodeIndexField(entry, static_cast<IndexField>(field), units);
            if (value.text.size() > 19) {
                __builtin_trap();
            }
        }
    }
    const IndexFieldValue threshold = DecodeIndexField(entry, IndexField::Threshold, 0);
    if (size < kFullIndexEntryLength &&
        (threshold.number != kNoThreshold || threshold.text != "OFF")) {
        __builtin_trap();
    }
    const int type = IndexEntryLoggerType(entry);
    const int plan = IndexEntryPlanNumber(entry);
    if (type < 2 || type > 4 || plan < 0 || plan > 99) {
        __builtin_trap();
    }
    const MeasurementAnswer measurement = DecodeMeasurementAnswer(entry);
    for (int loggerType = 2; loggerType <= 4; ++loggerType) {
        MeasurementCells cells;
        FillMeasurementCells(measurement, {loggerType, threshold.number % 3, threshold.number, 15},
                             cells);
        if (cells.level.size() > 19 || cells.channelPower.size() > 19 || cells.ber.size() > 19) {
            __builtin_trap();
        }
    }
    return 0;
}
