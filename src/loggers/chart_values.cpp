/*
 * Turns a logger's measurement rows and header into chart data. Each row whose value parses
 * becomes a bar, and the header's threshold is parsed when it has one. The axis range is then
 * fitted around the bars, the threshold and the fixed span of reported levels, converted into the
 * header's units.
 */
#include "loggers/chart_values.h"

#include <algorithm>
#include <cmath>

#include "base/conversions.h"
#include "loggers/index_entry.h"
#include "loggers/logger_values.h"

namespace korvex {
namespace {

// The levels the instrument reports, in dBuV: anything lower is shown as the threshold (at
// least the 20 dBuV of "no threshold"), anything higher as 120.
constexpr int kLowestLevel = kNoThreshold;
constexpr int kHighestLevel = 120;

// A measured value as the grid shows it: a number, perhaps after the instrument's "<" or ">".
std::optional<ChartBar> BarOf(const MeasurementCells& row) {
    ChartBar bar;
    bar.channel = row.channel;
    // A row with a channel power is digital and charted by that power; otherwise its level is
    // used.
    bar.digital = !row.channelPower.empty();
    const MarkedValue marked = SplitMark(bar.digital ? row.channelPower : row.level);
    const std::optional<double> value = ParseDecimal(marked.number);
    // A row whose value is not a decimal number is left out of the chart.
    if (!value) {
        return std::nullopt;
    }
    bar.value = *value;
    bar.mark = marked.mark == "<"   ? ChartMark::Below
               : marked.mark == ">" ? ChartMark::Above
                                    : ChartMark::None;
    return bar;
}

std::optional<double> ThresholdOf(const std::string& headerText) {
    const std::optional<std::string> threshold = LoggerThreshold(headerText);
    return threshold ? ParseDecimal(*threshold) : std::nullopt;
}

void FitAxis(LoggerChartValues& chart, int unitsCode) {
    // The span starts at the converted lowest and highest levels. Every lower bound keeps one step
    // below its value.
    double lowest = ConvertToUnits(kLowestLevel, unitsCode) - kChartAxisStep;
    double highest = ConvertToUnits(kHighestLevel, unitsCode);
    for (const ChartBar& bar : chart.bars) {
        lowest = std::min(lowest, bar.value - kChartAxisStep);
        highest = std::max(highest, bar.value);
    }
    if (chart.threshold) {
        lowest = std::min(lowest, *chart.threshold - kChartAxisStep);
        highest = std::max(highest, *chart.threshold);
    }
    // Bounds are rounded outward to whole steps: with a step of 10, a lowest of 13.5 gives 10 and
    // a highest of 121 gives 130.
    chart.axisMinimum = std::floor(lowest / kChartAxisStep) * kChartAxisStep;
    chart.axisMaximum = std::ceil(highest / kChartAxisStep) * kChartAxisStep;
}

}  // namespace

LoggerChartValues ChartValuesOf(const LoggerContents& contents) {
    LoggerChartValues chart;
    chart.units = contents.header.units;
    chart.threshold = ThresholdOf(contents.header.threshold);
    for (const MeasurementCells& row : contents.rows) {
        if (const std::optional<ChartBar> bar = BarOf(row)) {
            chart.bars.push_back(*bar);
        }
    }
    FitAxis(chart, UnitsCodeOf(chart.units));
    return chart;
}

}  // namespace korvex
