#include <algorithm>
#include <array>

#include "simulator/logger_slots.h"

namespace korvex {
namespace {

// Slots a technician has cleared, so the index shows gaps, the last slot among them.
constexpr std::array<std::size_t, 5> kEmptySlots = {6, 19, 33, 47, 54};
// The demo group's plans: 0 UHF terrestrial (digital only), 1 cable (analog and digital).
constexpr int kCablePlan = 1;
constexpr std::array<int, 3> kAudioFrequencies = {88, 104, 72};  // 5.50, 6.50, 4.50 MHz

bool IsEmptySlot(std::size_t number) {
    return std::find(kEmptySlots.begin(), kEmptySlots.end(), number) != kEmptySlots.end();
}

// The k-th stored logger. Type, units and threshold vary fastest, so the first eighteen
// loggers already hold every combination.
LoggerSlot DemoLogger(int k) {
    LoggerSlot slot;
    slot.stored = true;
    slot.type = 2 + k % 3;
    slot.units = k / 3 % 3;
    if (k / 9 % 2 == 1) {
        slot.threshold = 45 + 5 * (k % 4);
    }
    // Level loggers need the analog channels of the cable plan.
    slot.plan = slot.type == 2 ? kCablePlan : k % 2;
    slot.audioCarrier = 1 + k % 2;
    slot.audioFrequency = kAudioFrequencies[static_cast<std::size_t>(k / 2 % 3)];
    slot.hour = 7 + k % 10;
    slot.minute = k * 7 % 60;
    slot.second = k * 13 % 60;
    slot.day = 1 + k % 28;
    slot.month = 10 + k % 3;
    slot.year = 2026;
    return slot;
}

// The level coding of a BER: mantissa in tenths (bits 15-8), "<" flag (bit 7), ">" flag
// (bit 6), exponent (bits 5-0).
int BerCode(int mantissaTenths, bool below, bool above, int exponent) {
    return mantissaTenths << 8 | (below ? 0x80 : 0) | (above ? 0x40 : 0) | exponent;
}

void MeasureAnalog(ChannelMeasurement& m, int variant, std::size_t channel) {
    const int c = static_cast<int>(channel);
    m.x = variant == 2 ? 412 : 120 + c * 3 % 60;  // 41 dB of V/A is beyond the 30 it shows
    m.y = variant == 3 ? -37 : 450 + c * 13 % 100;
}

void MeasureDigital(ChannelMeasurement& m, int variant, std::size_t number, std::size_t channel) {
    const int c = static_cast<int>(channel);
    const int s = static_cast<int>(number);
    const int mer = variant == 5 ? 12 : 24 + c % 12;  // 16 dB and below is unlocked
    m.y = m.level - mer;
    // Mostly a plain BER; then ">", "<", and both ("<" wins).
    const int flags = (c + s) % 6;
    const int ber = BerCode(10 + (c * 7 + s) % 90, flags >= 4, flags == 3 || flags == 5,
                            3 + (c * 5 + s * 2) % 6);
    m.x = m.level - ber;
}

}  // namespace

std::vector<LoggerSlot> DemoLoggers() {
    std::vector<LoggerSlot> slots(kLoggerSlotCount);
    int stored = 0;
    for (std::size_t number = 0; number < kLoggerSlotCount; ++number) {
        if (!IsEmptySlot(number)) {
            slots[number] = DemoLogger(stored++);
        }
    }
    return slots;
}

ChannelMeasurement DemoMeasurement(std::size_t number, std::size_t channel, bool digital) {
    const int c = static_cast<int>(channel);
    const int s = static_cast<int>(number);
    ChannelMeasurement m;
    m.inLogger = (c + s) % 9 != 8;
    m.measured = (c + s) % 13 != 12;
    m.digital = digital;
    if (!m.inLogger || !m.measured) {
        return m;
    }
    // Ten variants, each once in every ten channels of a logger.
    const int variant = (c * 7 + s * 3) % 10;
    switch (variant) {
        case 0:  // below any threshold: 12 to 16 dBuV analog, 25 dBuV digital
            m.level = digital ? 250 : 120 + c % 5 * 10;
            break;
        case 1:  // beyond the 120 dBuV the instrument measures
            m.level = digital ? 1260 : 1234;
            break;
        default:
            m.level = 550 + (c * 37 + s * 11) % 300;
    }
    m.prefix = variant == 4 ? '>' : ' ';
    if (digital) {
        MeasureDigital(m, variant, number, channel);
    } else {
        MeasureAnalog(m, variant, channel);
    }
    return m;
}

}  // namespace korvex
