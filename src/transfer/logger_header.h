#pragma once

#include <string>
#include <string_view>

namespace korvex {

// A logger's header, from the answer to its index query ("*?GL" + number + "00"), as the
// logger file carries it.
struct LoggerHeader {
    std::string time;            // "14:05:30"
    std::string date;            // "24/12/2025"
    std::string audioCarrier;    // "FM", "AM" or empty
    std::string units;           // "dBuV", "dBmV", "dBm" or empty
    std::string audioFrequency;  // MHz, "%.2f"
    std::string threshold;       // in the logger's units; "OFF" when there is none
    int unitsCode = 0;
    int thresholdValue = 20;  // dBuV; 20 (no threshold) when the entry does not hold one
    int presence = 0;         // not 0: a logger is stored under this number
    int planNumber = 0;       // the instrument's plan the logger measured
    int loggerType = 2;       // 2, 3 or 4
};

// Every field through the loggers module's index entry decoding.
LoggerHeader DecodeLoggerHeader(std::string_view answer);

}  // namespace korvex
