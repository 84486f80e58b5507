#include "transfer/logger_rows.h"

#include <array>

#include "base/conversions.h"
#include "loggers/measurement_values.h"
#include "transfer/answer_fields.h"

namespace korvex {
namespace {

// Channel record: name pairs at 3, frequency code word at 11, bandwidth byte at 19 (tenths of
// MHz), standard byte at 23, offset low byte at 25, word at 27 with the symbol rate in bits
// 13..0 and the offset's sign in bit 15.
constexpr std::size_t kNameAt = 3;
constexpr std::size_t kNameChars = 4;
constexpr std::size_t kFrequencyCodeAt = 11;
constexpr std::size_t kBandwidthAt = 19;
constexpr std::size_t kStandardAt = 23;
constexpr std::size_t kOffsetAt = 25;
constexpr std::size_t kSymbolWordAt = 27;

constexpr std::array<const char*, 4> kSystems = {"DVB-C", "J83-B", "J83-C", "DVB-T"};
constexpr std::array<const char*, 5> kModulations = {"QAM16", "QAM32", "QAM64", "QAM128", "QAM256"};

// Bandwidth and the channel's decoded texts; the bandwidth in MHz.
double DecodeChannel(const AnswerFields& record, bool digital, MeasurementCells& columns) {
    const double analogFrequency =
        (record.SignedWordAt(kFrequencyCodeAt) * 62.5 - 38875.0) / 1000.0;
    const int bandwidthTenths = record.ByteAt(kBandwidthAt);
    const double bandwidth = bandwidthTenths / 10.0;
    const int symbolWord = record.UnsignedWordAt(kSymbolWordAt);
    const int offsetByte = record.ByteAt(kOffsetAt);
    const int offset = (symbolWord & 0x8000) != 0 ? offsetByte - 256 : offsetByte;

    columns.channel = record.TextAt(kNameAt, kNameChars, -1, "");
    columns.bandwidth = FormatFixed(bandwidth, 2);
    columns.offset = FormatFixed(offset / 100.0, 2);
    columns.frequency = FormatFixed(analogFrequency, 2);
    if (digital) {
        columns.frequency = CarrierFrequencyText(columns.frequency, columns.bandwidth, false);
        const auto standard = static_cast<std::size_t>(record.ByteAt(kStandardAt));
        const std::size_t modulation = (standard >> 3) & 0x7;
        columns.symbolRate = std::to_string(symbolWord & 0x3FFF);
        columns.annex = kSystems[(standard >> 6) & 0x3];
        columns.modulation = modulation < kModulations.size() ? kModulations[modulation] : "";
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
    const double bandwidth = DecodeChannel(AnswerFields(channel), measured.digital, cells);
    if (measured.hasMeasurements) {
        const MeasurementSetting setting{header.loggerType, header.unitsCode, header.thresholdValue,
                                         BandwidthCorrection(bandwidth)};
        FillMeasurementCells(measured, setting, cells);
    }
    return MeasurementRowText(header.loggerType, number, cells) + "\n";
}

}  // namespace korvex
