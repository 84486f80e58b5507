#pragma once

#include <optional>
#include <string>
#include <vector>

#include "loggers/logger_reading.h"

namespace korvex {

// How the instrument marked a value: held at the threshold (or at the bottom of its range when
// the logger has none), or at the top of its range.
enum class ChartMark { None, Below, Above };

// One bar of a logger's chart: a measured channel's level (analog) or channel power
// (digital), in the logger's units.
struct ChartBar {
    std::string channel;
    double value = 0;
    bool digital = false;  // the row has a channel power
    ChartMark mark = ChartMark::None;
};

struct LoggerChartValues {
    std::vector<ChartBar> bars;       // measured channels only, in grid order
    std::optional<double> threshold;  // in the logger's units (LoggerThreshold); none for "OFF"
    std::string units;
    // The value axis: the instrument's measuring range in the logger's units with room below
    // its floor, widened to every value and the threshold, in whole steps of kChartAxisStep.
    double axisMinimum = 0;
    double axisMaximum = 0;
};

inline constexpr double kChartAxisStep = 10;

// The chart of what the logger view shows.
LoggerChartValues ChartValuesOf(const LoggerContents& contents);

}  // namespace korvex
