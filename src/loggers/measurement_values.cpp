/*
 * Turns an instrument's measurement answer into channel values. DecodeMeasurementAnswer picks
 * fixed fields out of the answer text. FillMeasurementCells rounds them from tenths of dB, holds
 * levels between the threshold and 120 dBuV, converts them to the logger's units and writes them
 * as cell text. BandwidthCorrection gives the dB that FillMeasurementCells adds to a digital
 * channel's threshold.
 */
#include "loggers/measurement_values.h"

#include <cmath>
#include <string>

#include "base/answer_fields.h"
#include "base/conversions.h"
#include "loggers/index_entry.h"

namespace korvex {
namespace {

constexpr int kMaxLevel = 120;
constexpr int kMaxVa = 30;
constexpr int kUnlockedMer = 16;  // a MER at or below it means the receiver is not locked

std::string Marked(const char* mark, int value) {
    return mark + std::to_string(value);
}

std::string BerText(int word) {
    // The word packs the BER: the low six bits are the exponent, bit 0x80 means below range, bit
    // 0x40 sets the ">" flag and the next byte is a signed mantissa in tenths; 0x0C45 has exponent
    // 5, flag ">" and mantissa 12, that is 1.2.
    const int exponent = word & 0x3F;
    if ((word & 0x80) != 0) {
        return "<0.0E-" + std::to_string(exponent);
    }
    const auto mantissa = static_cast<signed char>((word >> 8) & 0xFF);
    const char flag = (word & 0x40) != 0 ? '>' : ' ';
    return flag + FormatFixed(mantissa * 0.1, 1) + "E-" + std::to_string(exponent);
}

}  // namespace

MeasurementAnswer DecodeMeasurementAnswer(std::string_view text) {
    const AnswerFields answer(text);
    MeasurementAnswer decoded;
    decoded.level = answer.SignedWordAt(3);
    decoded.x = answer.SignedWordAt(7);
    decoded.y = answer.SignedWordAt(11);
    decoded.inLogger = answer.CharAt(16) == '1';
    decoded.hasMeasurements = answer.CharAt(17) == '0';
    decoded.digital = (answer.CharAt(18) & 1) != 0;
    // A prefix that would split the row's fields or its line is left out.
    const auto prefix = static_cast<unsigned char>(answer.CharAt(21));
    if (prefix >= 0x20 && prefix != 0x7F && prefix != ',') {
        decoded.prefix = std::string(1, static_cast<char>(prefix));
    }
    return decoded;
}

int BandwidthCorrection(double bandwidthMhz) {
    if (!(bandwidthMhz > 0)) {
        return 0;
    }
    // The factor is 1/0.23, so this is 10 log10 of the bandwidth over 0.23 MHz, rounded: 8 MHz
    // gives a ratio of 34.78, then 15.41 dB, then 15.
    return static_cast<int>(10 * std::log10(bandwidthMhz * 4.3478260869565215) + 0.5);
}

void FillMeasurementCells(const MeasurementAnswer& answer, const MeasurementSetting& setting,
                          MeasurementCells& cells) {
    const bool digital = answer.digital;
    // Adding 5 before dividing rounds non-negative tenths to whole dB (653 becomes 65); the
    // digital MER and the BER word stay differences of raw answer fields.
    int va = digital ? answer.x : (answer.x + 5) / 10;
    const int merOrCn = digital ? answer.level - answer.y : (answer.y + 5) / 10;
    const int berWord = answer.level - answer.x;
    int level = (answer.level + 5) / 10;

    const bool vaAbove = !digital && va > kMaxVa;
    if (vaAbove) {
        va = kMaxVa;
    }
    const int threshold = setting.thresholdDbuv + (digital ? setting.bandwidthCorrection : 0);
    const bool below = level < threshold;
    const bool above = !below && level > kMaxLevel;
    if (below) {
        level = threshold;
    } else if (above) {
        level = kMaxLevel;
    }
    level = ConvertToUnits(level, setting.unitsCode);
    const std::string levelText = below   ? Marked("<", level)
                                  : above ? Marked(">", level)
                                          : std::to_string(level);
    (digital ? cells.channelPower : cells.level) = levelText;

    // Types other than 3 and 4, and a level below the threshold, leave the remaining cells as they
    // were.
    if ((setting.loggerType != 3 && setting.loggerType != 4) || below) {
        return;
    }
    const std::string& prefix = answer.prefix;
    if (digital) {
        cells.mer = merOrCn <= kUnlockedMer ? "UL" : prefix + std::to_string(merOrCn);
        if (setting.loggerType == 4) {
            cells.ber = BerText(berWord);
        }
    } else {
        cells.cn = merOrCn < 0 ? "<0" : prefix + std::to_string(merOrCn);
        cells.va = vaAbove ? Marked(">", va) : std::to_string(va);
    }
}

}  // namespace korvex
