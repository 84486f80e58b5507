#include "transfer/logger_header.h"

#include "loggers/index_entry.h"

namespace korvex {

LoggerHeader DecodeLoggerHeader(std::string_view answer) {
    LoggerHeader header;
    const IndexFieldValue units = DecodeIndexField(answer, IndexField::Units, kUnitsDbuv);
    header.unitsCode = units.number;
    header.units = units.text;
    const auto field = [&](IndexField which) {
        return DecodeIndexField(answer, which, header.unitsCode);
    };
    header.time = field(IndexField::Time).text;
    header.date = field(IndexField::Date).text;
    header.audioCarrier = field(IndexField::AudioCarrier).text;
    header.audioFrequency = field(IndexField::AudioFrequency).text;
    const IndexFieldValue threshold = field(IndexField::Threshold);
    header.threshold = threshold.text;
    header.thresholdValue = threshold.number;
    header.presence = field(IndexField::Presence).number;
    header.planNumber = IndexEntryPlanNumber(answer);
    header.loggerType = IndexEntryLoggerType(answer);
    return header;
}

}  // namespace korvex
