#pragma once

#include <string_view>

namespace korvex {

// What the receive needs of a logger's header, from the answer to its index query ("*?GL" +
// number + "00"); the header lines themselves are `LoggerHeaderLines` (loggers/logger_file.h).
struct LoggerHeader {
    int unitsCode = 0;
    int thresholdValue = 20;  // dBuV; 20 (no threshold) when the entry does not hold one
    int presence = 0;         // not 0: a logger is stored under this number
    int planNumber = 0;       // the instrument's plan the logger measured
    int loggerType = 2;       // 2, 3 or 4
};

LoggerHeader DecodeLoggerHeader(std::string_view answer);

}  // namespace korvex
