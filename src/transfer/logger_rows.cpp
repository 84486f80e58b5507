/*
 * Turns one logger channel's measurement answer and channel record into a file row. Channel cells
 * are always filled. Measurement cells are added only when the answer holds measurements, and the
 * row is formatted by logger type.
 */
#include "transfer/logger_rows.h"

#include "base/conversions.h"
#include "loggers/measurement_values.h"
#include "transfer/channel_record.h"

namespace korvex {
namespace {

// The channel's columns of a row; the bandwidth in MHz.
double DecodeChannel(std::string_view answer, bool digital, MeasurementCells& columns) {
    const ChannelRecord channel = DecodeChannelRecord(answer);
    // Tenths become MHz: a byte of 80 gives 8.0, written as "8.00". The same value also feeds the
    // bandwidth correction.
    const double bandwidth = channel.bandwidthTenths / 10.0;
    columns.channel = channel.name;
    columns.bandwidth = FormatFixed(bandwidth, 2);
    columns.offset = FormatFixed(channel.offsetHundredths / 100.0, 2);
    columns.frequency = FormatFixed(channel.carrierMhz, 2);
    // Only digital channels get the carrier text rebuilt with the bandwidth, plus the symbol rate,
    // annex and modulation cells.
    if (digital) {
        columns.frequency = CarrierFrequencyText(columns.frequency, columns.bandwidth, false);
        columns.symbolRate = std::to_string(channel.symbolRate);
        // The system is two bits wide (0..3), so it always indexes one of the four names.
        columns.annex = kChannelSystems[static_cast<std::size_t>(channel.system)];
        // A modulation code without a name leaves its cell empty.
        if (channel.modulation < static_cast<int>(kChannelModulations.size())) {
            columns.modulation = kChannelModulations[static_cast<std::size_t>(channel.modulation)];
        }
    }
    return bandwidth;
}

}  // namespace

bool ChannelInLogger(std::string_view measurement) {
    return DecodeMeasurementAnswer(measurement).inLogger;
}

std::string LoggerRowLine(int number, std::string_view measurement, std::string_view channel,
                          const LoggerHeader& header) {
    const MeasurementAnswer measured = DecodeMeasurementAnswer(measurement);
    MeasurementCells cells;
    const double bandwidth = DecodeChannel(channel, measured.digital, cells);
    // Without measurements, the row keeps only the channel's cells.
    if (measured.hasMeasurements) {
        const MeasurementSetting setting{header.loggerType, header.unitsCode, header.thresholdValue,
                                         BandwidthCorrection(bandwidth)};
        FillMeasurementCells(measured, setting, cells);
    }
    // The line end is added here, so callers write the row as it comes.
    return MeasurementRowText(header.loggerType, number, cells) + "\n";
}

}  // namespace korvex
