#pragma once

#include <cstddef>
#include <optional>
#include <vector>

namespace korvex {

// One of the instrument's logger slots: a measurement campaign over the channels of a stored
// plan, or nothing.
struct LoggerSlot {
    bool stored = false;
    int type = 2;                  // 2 levels, 3 digital with MER, 4 digital with MER and BER
    int units = 0;                 // 0 dBuV, 1 dBmV, 2 dBm
    int audioCarrier = 1;          // 1 FM, 2 AM
    int audioFrequency = 88;       // steps of 62.5 kHz: 88 is 5.50 MHz
    int plan = 0;                  // the stored plan whose channels were measured
    std::optional<int> threshold;  // dBuV; a logger without one keeps 20
    int hour = 0, minute = 0, second = 0;
    int day = 1, month = 1, year = 2026;
};

// What the instrument measured on one channel of a logger's plan, as it reports it.
struct ChannelMeasurement {
    bool inLogger = false;  // the channel was part of the campaign
    bool measured = false;  // and measurements were taken
    bool digital = false;
    int level = 0;      // L: tenths of dBuV
    int x = 0;          // X: analog V/A in tenths; digital level minus the coded BER
    int y = 0;          // Y: analog C/N in tenths; digital level minus MER
    char prefix = ' ';  // put before C/N and MER by the instrument ('>' beyond its range)
};

inline constexpr std::size_t kLoggerSlotCount = 55;
// The most channels a plan, and so a logger, holds.
inline constexpr std::size_t kMaxLoggerChannels = 140;

// The 55 slots of a new instrument: loggers of every type and unit, with and without
// threshold, over both demo plans, and a few empty slots. The same in every run.
std::vector<LoggerSlot> DemoLoggers();

// The demo measurement of `channel` in the logger in slot `number`, a digital channel when the
// plan says so. Every logger holds levels below the threshold and beyond the range, channels
// left out and channels without measurements, and digital loggers every BER flag.
ChannelMeasurement DemoMeasurement(std::size_t number, std::size_t channel, bool digital);

}  // namespace korvex
