/*
 * Generates full channel plans whose fields sweep the instrument's value ranges, and writes them
 * as plan files. Received plans are compared with them under the image's resolution: names without
 * trailing blanks, unchecked fields exactly, numbers within 0.005. The difference text names the
 * first mismatching field. Also writes a small loader file of data records for simulated
 * instruments.
 */
#include "support/full_group.h"

#include <QFile>
#include <array>
#include <cmath>
#include <optional>
#include <string>

#include "base/conversions.h"
#include "base/file_utils.h"
#include "plans/field_check.h"
#include "plans/plan_file.h"
#include "support/hex_record.h"

namespace korvex::test {
namespace {

constexpr std::array<const char*, 4> kSystems = {"DVB-C", "J83-B", "J83-C", "DVB-T"};
constexpr std::array<const char*, 5> kModulations = {"QAM16", "QAM32", "QAM64", "QAM128", "QAM256"};
constexpr std::array<const char*, 8> kAttenuators = {"AUTO",  "0 dB",  "10 dB", "20 dB",
                                                     "30 dB", "40 dB", "50 dB", "60 dB"};

// The index wraps around the table, so Pick(kModulations, 7) gives QAM64.
template <typename Values>
auto Pick(const Values& values, int index) {
    return values[static_cast<std::size_t>(index) % values.size()];
}

// Carriers in steps of 250 kHz (whole frequency codes) below 1005 MHz, every bandwidth from
// 0.3 to 9.9 MHz, every offset from -2.0 to 2.0 MHz, symbol rates over their whole range.
ChannelRow FullChannel(int plan, int channel) {
    // The step count runs from 0 to 3399, so carriers go from 45.25 to 895.00; channel 0 of plan 0
    // is 45.25.
    const std::string carrier = FormatFixed(45.25 + 0.25 * ((channel * 37 + plan * 11) % 3400), 2);
    const std::string bandwidth = FormatFixed((channel % 97 + 3) / 10.0, 1);
    ChannelRow row;
    row[kNameColumn] = "C" + std::to_string(channel + 1);
    row[kAnalogFrequencyColumn] = carrier;
    // The instrument keeps the carrier only; the centre follows from it and the bandwidth.
    row[kDigitalFrequencyColumn] = CarrierFrequencyText(carrier, bandwidth, false);
    // (channel % 41 - 20) / 10 covers -2.0 to 2.0 in steps of 0.1.
    row[kOffsetColumn] = FormatFixed((channel % 41 - 20) / 10.0, 1);
    row[kBandwidthColumn] = bandwidth;
    // Channels 0, 3, 6 and so on are OFF, and even channels are digital.
    row[kStatusColumn] = channel % 3 == 0 ? "OFF" : "ON";
    row[kModeColumn] = channel % 2 == 0 ? "DIGITAL" : "ANALOG";
    // 1000 plus a value from 0 to 6200, so symbol rates run from 1000 to 7200.
    row[kSymbolRateColumn] = std::to_string(1000 + (channel * 53 + plan) % 6201);
    row[kSystemColumn] = Pick(kSystems, channel);
    row[kModulationColumn] = Pick(kModulations, channel + plan);
    row[kAttenuatorColumn] = Pick(kAttenuators, channel);
    return row;
}

std::string WithoutTrailingBlanks(std::string text) {
    // An all-blank text gives npos, and npos + 1 wraps to 0, so the whole text is erased.
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

bool SameField(int column, const std::string& sent, const std::string& received) {
    if (FieldCheckKind(column) == kNameCheck) {
        // The image keeps a channel name as four characters, padded with blanks.
        return WithoutTrailingBlanks(sent) == WithoutTrailingBlanks(received);
    }
    if (FieldCheckKind(column) == kNoCheck) {
        return sent == received;
    }
    const std::optional<double> a = ParseDecimal(sent);
    const std::optional<double> b = ParseDecimal(received);
    // Both texts must parse; a field that fails to parse on either side counts as different.
    return a && b && std::fabs(*a - *b) < 0.005;
}

std::string Difference(const std::string& what, const std::string& sent,
                       const std::string& received) {
    return what + ": " + sent + " sent, " + received + " received";
}

}  // namespace

ChannelPlan FullPlan(int number) {
    ChannelPlan plan;
    // Only the last digit of the number goes into the name, so plans 0 and 10 share a name.
    plan.name = "FULL" + std::to_string(number % 10);
    plan.audioMode = number % 2 == 0 ? "FM" : "AM";
    // For example, plan 3 gets 4.5 + 0.75 = 5.25.
    plan.audioFrequency = FormatFixed(4.5 + 0.25 * number, 2);
    plan.channelCount = kMaxChannels;
    for (int channel = 0; channel < kMaxChannels; ++channel) {
        plan.rows.push_back(FullChannel(number, channel));
    }
    return plan;
}

// The names returned are file names in `folder`, not full paths. Any failed save returns an empty
// list, and the files already saved stay on disk.
std::vector<QString> WriteFullPlans(const QString& folder, int count) {
    std::vector<QString> names;
    for (int number = 0; number < count; ++number) {
        const QString name = QStringLiteral("full%1.c12").arg(number);
        if (!SavePlanFile(FullPlan(number), JoinPath(folder, name))) {
            return {};
        }
        names.push_back(name);
    }
    return names;
}

// Reports only the first difference. The audio frequency is compared under the analog-frequency
// column's rule, so it passes within 0.005.
std::string PlanDifference(const ChannelPlan& sent, const ChannelPlan& received) {
    if (sent.name != received.name) {
        return Difference("name", sent.name, received.name);
    }
    if (sent.audioMode != received.audioMode) {
        return Difference("audio mode", sent.audioMode, received.audioMode);
    }
    if (!SameField(kAnalogFrequencyColumn, sent.audioFrequency, received.audioFrequency)) {
        return Difference("audio frequency", sent.audioFrequency, received.audioFrequency);
    }
    if (sent.channelCount != received.channelCount) {
        return Difference("channel count", std::to_string(sent.channelCount),
                          std::to_string(received.channelCount));
    }
    for (int channel = 0; channel < sent.channelCount; ++channel) {
        const ChannelRow& a = sent.rows[static_cast<std::size_t>(channel)];
        const ChannelRow& b = received.rows[static_cast<std::size_t>(channel)];
        for (int column = kNameColumn; column <= kAttenuatorColumn; ++column) {
            const auto field = static_cast<ChannelColumn>(column);
            if (!SameField(column, a[field], b[field])) {
                // Column titles are looked up at column - 1.
                return Difference("channel " + std::to_string(channel + 1) + ", " +
                                      kChannelColumnTitles[static_cast<std::size_t>(column - 1)],
                                  a[field], b[field]);
            }
        }
    }
    return {};
}

// The 49-character text goes into data records at offsets 0, 16, 32 and 48, the last holding one
// byte, followed by the end record.
bool WriteTestLoader(const QString& path) {
    const std::string text = "KORVEX-12 TEST LOADER, SIMULATED INSTRUMENTS ONLY";
    std::string hex;
    for (std::size_t at = 0; at < text.size(); at += 16) {
        const std::string chunk = text.substr(at, 16);
        hex += HexRecord(0, static_cast<int>(at), std::vector<int>(chunk.begin(), chunk.end())) +
               "\r\n";
    }
    hex += kEndRecord + "\r\n";
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(hex.data(), static_cast<qint64>(hex.size())) ==
               static_cast<qint64>(hex.size()) &&
           file.flush();
}

}  // namespace korvex::test
