#include "transfer/logger_rows.h"

#include <array>
#include <cmath>

#include "base/conversions.h"
#include "transfer/answer_fields.h"

namespace korvex {
namespace {

// Measurement answer: level L, X and Y words at 3, 7 and 11; in the logger at 16 ('1'),
// measured at 17 ('0'), digital in bit 0 of 18, the prefix of C/N and MER values at 21.
constexpr std::size_t kLevelAt = 3;
constexpr std::size_t kXAt = 7;
constexpr std::size_t kYAt = 11;
constexpr std::size_t kInLoggerAt = 16;
constexpr std::size_t kMeasuredAt = 17;
constexpr std::size_t kDigitalAt = 18;
constexpr std::size_t kPrefixAt = 21;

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

constexpr int kHighestLevel = 120;
constexpr int kHighestVideoToAudio = 30;
constexpr int kLowestMer = 16;
// From the 230 kHz measuring filter to 1 MHz of channel bandwidth.
constexpr double kFilterToMegahertz = 4.3478260869565215;

constexpr std::array<const char*, 4> kSystems = {"DVB-C", "J83-B", "J83-C", "DVB-T"};
constexpr std::array<const char*, 5> kModulations = {"QAM16", "QAM32", "QAM64", "QAM128", "QAM256"};

struct Columns {
    std::string channel, frequency, bandwidth, offset, modulation, annex, symbolRate;
    std::string level, videoToAudio, carrierToNoise, channelPower, mer, ber;
};

// A right-aligned cell at least `width` wide, cut to its first `width` characters.
std::string Cell(std::string_view text, std::size_t width) {
    const std::string_view cut = text.substr(0, width);
    return std::string(width - cut.size(), ' ') + std::string(cut);
}

// Bandwidth and the channel's decoded texts; the bandwidth in MHz.
double DecodeChannel(const AnswerFields& record, bool digital, Columns& columns) {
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

// The measured level in a channel's bandwidth is that much above the filter's.
int BandwidthCorrection(double bandwidth) {
    // A channel without bandwidth has no correction (and no logarithm).
    if (bandwidth <= 0) {
        return 0;
    }
    return static_cast<int>(10 * std::log10(bandwidth * kFilterToMegahertz) + 0.5);
}

// C/N and MER carry the instrument's one-character prefix; one that would split the row's
// fields or its line is left out.
std::string Prefixed(char prefix, int value) {
    const auto byte = static_cast<unsigned char>(prefix);
    const bool printable = byte >= 0x20 && byte != 0x7F && prefix != ',';
    return (printable ? std::string(1, prefix) : std::string()) + std::to_string(value);
}

// Mantissa in bits 15..8 (tenths, signed), exponent in bits 5..0; bit 7 "below the
// smallest", bit 6 "above".
std::string BerText(int b) {
    const int exponent = b & 0x3F;
    if ((b & 0x80) != 0) {
        return "<0.0E-" + std::to_string(exponent);
    }
    const auto mantissa = static_cast<signed char>((b >> 8) & 0xFF);
    return std::string(1, (b & 0x40) != 0 ? '>' : ' ') + FormatFixed(mantissa * 0.1, 1) + "E-" +
           std::to_string(exponent);
}

void DecodeMeasurement(const AnswerFields& measurement, bool digital, int correction,
                       const LoggerHeader& header, Columns& columns) {
    const int l = measurement.SignedWordAt(kLevelAt);
    const int x = measurement.SignedWordAt(kXAt);
    const int y = measurement.SignedWordAt(kYAt);
    int videoToAudio = digital ? x : (x + 5) / 10;
    const int margin = digital ? l - y : (y + 5) / 10;
    int level = (l + 5) / 10;

    const bool videoToAudioAbove = !digital && videoToAudio > kHighestVideoToAudio;
    if (videoToAudioAbove) {
        videoToAudio = kHighestVideoToAudio;
    }
    const int threshold = header.thresholdValue + (digital ? correction : 0);
    const bool below = level < threshold;
    if (below) {
        level = threshold;
    }
    const bool above = level > kHighestLevel;
    if (above) {
        level = kHighestLevel;
    }
    level = ConvertFromDbuv(level, header.unitsCode);
    const std::string levelText = (below ? "<" : above ? ">" : "") + std::to_string(level);
    (digital ? columns.channelPower : columns.level) = levelText;

    if (header.loggerType < 3 || below) {
        return;
    }
    const char prefix = measurement.CharAt(kPrefixAt);
    if (digital) {
        columns.mer = margin <= kLowestMer ? "UL" : Prefixed(prefix, margin);
        if (header.loggerType == 4) {
            columns.ber = BerText(l - x);
        }
    } else {
        columns.carrierToNoise = margin < 0 ? "<0" : Prefixed(prefix, margin);
        columns.videoToAudio = (videoToAudioAbove ? ">" : "") + std::to_string(videoToAudio);
    }
}

std::string Row(int number, const Columns& c, int loggerType) {
    std::string row = Cell(std::to_string(number), 6) + "," + Cell(c.channel, 7) + "," +
                      Cell(c.frequency, 9) + "," + Cell(c.bandwidth, 9) + "," + Cell(c.offset, 6) +
                      ",";
    if (loggerType == 2) {
        return row + Cell(c.level, 5) + "," + Cell(c.videoToAudio, 5) + "," +
               Cell(c.carrierToNoise, 5) + "," + Cell(c.channelPower, 13) + "," + Cell(c.mer, 11) +
               "\n";
    }
    row += Cell(c.modulation, 10) + "," + Cell(c.annex, 5) + "," + Cell(c.symbolRate, 10) + "," +
           Cell(c.level, 5) + "," + Cell(c.videoToAudio, 5) + "," + Cell(c.carrierToNoise, 5) +
           "," + Cell(c.channelPower, 13) + "," + Cell(c.mer, 5);
    if (loggerType == 4) {
        row += "," + Cell(c.ber, 7);
    }
    return row + "\n";
}

}  // namespace

std::string_view ColumnTitles(int loggerType) {
    switch (loggerType) {
        case 3:
            return "NUMBER,CHANNEL,FREQUENCY,BANDWIDTH,OFFSET,MODULATION,ANNEX,SYMBOLRATE,"
                   "LEVEL,  V/A,  C/N,CHANNEL POWER,  MER";
        case 4:
            return "NUMBER,CHANNEL,FREQUENCY,BANDWIDTH,OFFSET,MODULATION,ANNEX,SYMBOLRATE,"
                   "LEVEL,  V/A,  C/N,CHANNEL POWER,  MER,  BER";
        default:
            return "NUMBER,CHANNEL,FREQUENCY,BANDWIDTH,OFFSET,LEVEL,  V/A,  C/N,CHANNEL POWER,"
                   "C/N DIGITAL";
    }
}

bool ChannelInLogger(std::string_view measurement) {
    return AnswerFields(measurement).CharAt(kInLoggerAt) == '1';
}

std::string LoggerRowLine(int number, std::string_view measurement, std::string_view channel,
                          const LoggerHeader& header) {
    const AnswerFields measured(measurement);
    const bool digital = (static_cast<unsigned char>(measured.CharAt(kDigitalAt)) & 1) != 0;
    Columns columns;
    const double bandwidth = DecodeChannel(AnswerFields(channel), digital, columns);
    if (measured.CharAt(kMeasuredAt) == '0') {
        DecodeMeasurement(measured, digital, BandwidthCorrection(bandwidth), header, columns);
    }
    return Row(number, columns, header.loggerType);
}

}  // namespace korvex
