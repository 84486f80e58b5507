#pragma once

#include <string>
#include <string_view>

#include "loggers/logger_file.h"

namespace korvex {

// The instrument's answer about one channel of a logger.
struct MeasurementAnswer {
    int level = 0;  // L, tenths of dB
    int x = 0;      // X: V/A of an analog channel, the BER word's base of a digital one
    int y = 0;      // Y: C/N of an analog channel, the MER base of a digital one
    bool inLogger = false;
    bool hasMeasurements = false;
    bool digital = false;
    std::string prefix;  // copied in front of C/N and MER; empty when the answer lacks it
};

MeasurementAnswer DecodeMeasurementAnswer(std::string_view answer);

// What the values of a channel depend on besides its answer.
struct MeasurementSetting {
    int loggerType = 2;
    int unitsCode = 0;
    int thresholdDbuv = 20;       // 20 when the logger has no threshold
    int bandwidthCorrection = 0;  // dB added to the threshold of a digital channel
};

// The correction from the 230 kHz measuring filter to a channel's bandwidth in MHz; 0 for a
// bandwidth that is not positive.
int BandwidthCorrection(double bandwidthMhz);

// Fills the level, V/A, C/N, channel power, MER and BER cells of a channel with measurements:
// levels are held between the threshold (marked "<") and 120 dBuV (marked ">") and shown in the
// logger's units; the other values only in types 3 and 4 and only when the level reached the
// threshold.
void FillMeasurementCells(const MeasurementAnswer& answer, const MeasurementSetting& setting,
                          MeasurementCells& cells);

}  // namespace korvex
