/*
 * Fills a LoggerHeader from a logger's index answer. Units, threshold and presence come through
 * DecodeIndexField with kUnitsDbuv; plan number and type come through the index-entry readers.
 */
#include "transfer/logger_header.h"

#include "loggers/index_entry.h"

namespace korvex {

LoggerHeader DecodeLoggerHeader(std::string_view answer) {
    LoggerHeader header;
    header.unitsCode = DecodeIndexField(answer, IndexField::Units, kUnitsDbuv).number;
    header.thresholdValue = DecodeIndexField(answer, IndexField::Threshold, kUnitsDbuv).number;
    header.presence = DecodeIndexField(answer, IndexField::Presence, kUnitsDbuv).number;
    header.planNumber = IndexEntryPlanNumber(answer);
    header.loggerType = IndexEntryLoggerType(answer);
    return header;
}

}  // namespace korvex
