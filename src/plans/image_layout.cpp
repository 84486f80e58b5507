#include "plans/image_layout.h"

#include <array>

#include "base/conversions.h"

namespace korvex {
namespace {

struct TextCode {
    std::string_view text;
    std::uint8_t code;
};

constexpr std::array<TextCode, 4> kSystemBits = {{
    {"DVB-C", 0x00},
    {"J83-B", 0x40},
    {"J83-C", 0x80},
    {"DVB-T", 0xC0},
}};

constexpr std::array<TextCode, 5> kModulationBits = {{
    {"QAM16", 0x00},
    {"QAM32", 0x08},
    {"QAM64", 0x10},
    {"QAM128", 0x18},
    {"QAM256", 0x20},
}};

// "70 dB" is never offered by the editor; its 8 shares bit 3 with the modulation bits.
constexpr std::array<TextCode, 9> kAttenuatorValues = {{
    {"AUTO", 0},
    {"0 dB", 1},
    {"10 dB", 2},
    {"20 dB", 3},
    {"30 dB", 4},
    {"40 dB", 5},
    {"50 dB", 6},
    {"60 dB", 7},
    {"70 dB", 8},
}};

// Texts are compared whole and case included; an unknown text contributes 0.
template <std::size_t N>
std::uint8_t CodeOf(const std::array<TextCode, N>& table, std::string_view text) {
    for (const TextCode& entry : table) {
        if (entry.text == text) {
            return entry.code;
        }
    }
    return 0;
}

// A text that is not a number counts 0, as the instrument's converter always took it.
float SingleValue(std::string_view text) {
    return static_cast<float>(ParseDecimal(text).value_or(0));
}

// Truncated toward zero; nothing when the result would leave [low, high] (or is not finite),
// so an absurd value can never spill into the neighbouring bytes.
std::optional<int> Truncated(double value, int low, int high) {
    if (!(value > low - 1.0 && value < high + 1.0)) {
        return std::nullopt;
    }
    return static_cast<int>(value);
}

// Carrier frequency as 62.5 kHz steps above -38.875 MHz, each step stored in single precision.
std::optional<int> FrequencyCode(std::string_view carrier) {
    float f = SingleValue(carrier);
    f = f * 1000.0f;
    f = f + 38875.0f;
    f = f * 0.016f;
    return Truncated(f, 0, 0xFFFF);
}

std::optional<int> TimesInSingle(std::string_view text, float factor, int low, int high) {
    const float scaled = SingleValue(text) * factor;
    return Truncated(scaled, low, high);
}

void AppendWord(ImageBytes& bytes, int value) {
    bytes.push_back(static_cast<std::uint8_t>(value & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
}

void AppendPadded(ImageBytes& bytes, std::string_view text, std::size_t width, char pad) {
    for (std::size_t i = 0; i < width; ++i) {
        bytes.push_back(static_cast<std::uint8_t>(i < text.size() ? text[i] : pad));
    }
}

struct ChannelNumbers {
    int frequencyCode;
    int bandwidthTenths;
    int offsetHundredths;
    int symbolRate;
};

std::optional<ChannelNumbers> ReadChannelNumbers(const ChannelRow& row) {
    const auto code = FrequencyCode(row[kAnalogFrequencyColumn]);
    const auto bandwidth = TimesInSingle(row[kBandwidthColumn], 10.0f, 0, 0xFF);
    const auto offset = TimesInSingle(row[kOffsetColumn], 100.0f, -0xFF, 0xFF);
    const auto symbolRate =
        Truncated(ParseDecimal(row[kSymbolRateColumn]).value_or(0), -0x7FFFFFFF, 0x7FFFFFFF);
    if (!code || !bandwidth || !offset || !symbolRate) {
        return std::nullopt;
    }
    return ChannelNumbers{*code, *bandwidth, *offset, *symbolRate};
}

}  // namespace

ImageBytes ImageHeader(int planCount) {
    ImageBytes bytes;
    AppendPadded(bytes, "CANALITZACI", 12, '\0');
    bytes.insert(bytes.end(), {0x00, 0x00, static_cast<std::uint8_t>(planCount), 0x00});
    return bytes;
}

std::optional<ImageBytes> PlanDescriptor(const PlanImageFields& plan, int tableAddress) {
    const auto audio = TimesInSingle(plan.audioFrequency, 100.0f, 0, 0xFFFF);
    if (!audio) {
        return std::nullopt;
    }
    const std::uint8_t mode = plan.audioMode == "FM" ? 0x01 : plan.audioMode == "AM" ? 0x02 : 0x00;
    ImageBytes bytes;
    AppendPadded(bytes, plan.name, 5, '\0');
    bytes.insert(bytes.end(), {0x00, 0x20, 0x20});
    AppendWord(bytes, tableAddress);
    bytes.insert(bytes.end(), {static_cast<std::uint8_t>(plan.channelCount), 0x10});
    AppendWord(bytes, *audio);
    bytes.insert(bytes.end(), {mode, 0x00, 0x50, 0x04, 0xFF, 0xFF});
    return bytes;
}

ImageBytes FixedBlock() {
    return {0x01, 0x00, 0x01, 0x01, 0xFF, 0xFF};
}

std::optional<ImageBytes> ChannelRecord(const ChannelRow& row) {
    const std::optional<ChannelNumbers> numbers = ReadChannelNumbers(row);
    if (!numbers) {
        return std::nullopt;
    }
    // Only the two listed texts switch a channel on or make it digital; anything else is
    // the safe "off" and "analog".
    const bool on = row[kStatusColumn] == "ON";
    const bool digital = row[kModeColumn] == "DIGITAL";
    const std::uint8_t options = CodeOf(kSystemBits, row[kSystemColumn]) |
                                 CodeOf(kModulationBits, row[kModulationColumn]) |
                                 CodeOf(kAttenuatorValues, row[kAttenuatorColumn]);
    // An offset below one hundredth of a MHz is no offset: its sign would not fit the byte.
    const bool negative = numbers->offsetHundredths < 0;
    const int offsetByte = negative ? 256 + numbers->offsetHundredths : numbers->offsetHundredths;
    const int symbolWord = (numbers->symbolRate & 0x3FFF) | (negative ? 0x8000 : 0);

    ImageBytes bytes;
    AppendPadded(bytes, row[kNameColumn], 4, ' ');
    AppendWord(bytes, numbers->frequencyCode);
    bytes.insert(bytes.end(), {static_cast<std::uint8_t>(on ? 0x01 : 0x00),
                               static_cast<std::uint8_t>(digital ? 0x01 : 0x00),
                               static_cast<std::uint8_t>(numbers->bandwidthTenths), 0xFF, options,
                               static_cast<std::uint8_t>(offsetByte)});
    AppendWord(bytes, symbolWord);
    return bytes;
}

void AppendHex(const ImageBytes& bytes, std::string& hex) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    for (std::uint8_t byte : bytes) {
        hex.push_back(kDigits[byte >> 4]);
        hex.push_back(kDigits[byte & 0x0F]);
    }
}

}  // namespace korvex
