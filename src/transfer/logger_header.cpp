#include "transfer/logger_header.h"

#include <initializer_list>

#include "base/conversions.h"
#include "transfer/answer_fields.h"

namespace korvex {
namespace {

constexpr std::size_t kAudioFrequencyAt = 3;
constexpr std::size_t kPlanNumberAt = 7;
constexpr std::size_t kPresenceAt = 9;
constexpr std::size_t kAudioCarrierAt = 11;
constexpr std::size_t kUnitsAt = 13;
constexpr std::size_t kTimeAt = 15;
constexpr std::size_t kDateAt = 21;
constexpr std::size_t kLoggerTypeAt = 34;
constexpr std::size_t kThresholdAt = 75;
constexpr std::size_t kThresholdEnd = kThresholdAt + 4;

constexpr int kNoThreshold = 20;
constexpr int kDbmvOffset = 60;
constexpr int kDbmOffset = 110;

// `pattern` with each '#' replaced by the next character of the entry from `from` on. A
// character the entry does not hold is left out; one that would break a line becomes '?'.
std::string Characters(const AnswerFields& entry, std::string_view pattern, std::size_t from) {
    std::string text;
    std::size_t at = from;
    for (const char c : pattern) {
        if (c != '#') {
            text.push_back(c);
            continue;
        }
        if (at < entry.Size()) {
            const char held = entry.CharAt(at);
            const auto byte = static_cast<unsigned char>(held);
            text.push_back(byte < 0x20 || byte == 0x7F ? '?' : held);
        }
        ++at;
    }
    return text;
}

// The name of `code` in a list that starts at `first`; empty for a code outside it.
std::string NameOf(int code, std::initializer_list<const char*> names, int first) {
    const int index = code - first;
    if (index < 0 || index >= static_cast<int>(names.size())) {
        return {};
    }
    return *(names.begin() + index);
}

int LoggerTypeOf(char digit) {
    switch (digit) {
        case '1':
            return 3;
        case '2':
            return 4;
        default:
            return 2;
    }
}

}  // namespace

int ConvertFromDbuv(int level, int unitsCode) {
    switch (unitsCode) {
        case 1:
            return level - kDbmvOffset;
        case 2:
            return level - kDbmOffset;
        default:
            return level;
    }
}

LoggerHeader DecodeLoggerHeader(std::string_view answer) {
    const AnswerFields entry(answer);
    LoggerHeader header;
    header.time = Characters(entry, "##:##:##", kTimeAt);
    header.date = Characters(entry, "##/##/####", kDateAt);
    header.audioCarrier = NameOf(entry.DecimalAt(kAudioCarrierAt, 2), {"FM", "AM"}, 1);
    header.unitsCode = entry.DecimalAt(kUnitsAt, 2);
    header.units = NameOf(header.unitsCode, {"dBuV", "dBmV", "dBm"}, 0);
    const float audioFrequency =
        static_cast<float>(entry.SignedWordAt(kAudioFrequencyAt)) * 62.5F * 0.001F;
    header.audioFrequency = FormatFixed(audioFrequency, 2);
    // One answer report holds fewer characters than the threshold's place: an entry that
    // does not reach it has no threshold, rather than the value the missing digits would give.
    if (entry.Size() >= kThresholdEnd) {
        header.thresholdValue = entry.SignedWordAt(kThresholdAt);
    }
    if (header.thresholdValue == kNoThreshold) {
        header.threshold = "OFF";
    } else {
        const int converted = ConvertFromDbuv(header.thresholdValue, header.unitsCode);
        header.threshold = converted == 0 ? std::string() : std::to_string(converted);
    }
    header.presence = entry.ByteAt(kPresenceAt);
    header.planNumber = entry.DecimalAt(kPlanNumberAt, 2);
    header.loggerType = LoggerTypeOf(entry.CharAt(kLoggerTypeAt));
    return header;
}

}  // namespace korvex
