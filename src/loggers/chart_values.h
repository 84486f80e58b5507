#pragma once

#include <optional>
#include <string>
#include <vector>

#include "loggers/logger_reading.h"

namespace korvex {

// One bar of a logger's chart: a measured channel's level (analog) or channel power
// (digital), in the logger's units.
struct ChartBar {
    std::string channel;
    double value = 0;
    // Marked by the instrument as below the threshold or above the range.
    bool outOfRange = false;
};

struct LoggerChartValues {
    std::vector<ChartBar> bars;       // measured channels only, in grid order
    std::optional<double> threshold;  // in the logger's units; none when "OFF" or empty
    std::string units;
};

// The chart of what the logger view shows.
LoggerChartValues ChartValuesOf(const LoggerContents& contents);

}  // namespace korvex
