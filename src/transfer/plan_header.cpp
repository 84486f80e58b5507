/*
 * Reads a plan header answer into a PlanHeader and derives three names from its raw name bytes,
 * each with its own stop and keep rules. It also builds the header query. Name bytes are kept as
 * ints, so each rule can test for zero and blank bytes itself.
 */
#include "transfer/plan_header.h"

#include "base/answer_fields.h"
#include "link/commands.h"

namespace korvex {
namespace {

constexpr std::size_t kNameAt = 3;
constexpr std::size_t kChannelCountAt = 23;
constexpr std::size_t kAudioFrequencyAt = 27;
constexpr std::size_t kAudioModeAt = 31;
constexpr int kAmAudioMode = 2;

constexpr int kBlank = 0x20;
constexpr std::size_t kPlanLineNameChars = 8;
constexpr std::size_t kLoggerNameBytes = 9;
constexpr std::size_t kLoggerNameChars = 4;

// Control bytes, DEL, commas and parentheses would split the plan line or its fields.
bool BreaksPlanLine(int byte) {
    return byte < 0x20 || byte == 0x7F || byte == ',' || byte == '(' || byte == ')';
}

}  // namespace

PlanHeader DecodePlanHeader(std::string_view answer) {
    const AnswerFields fields(answer);
    PlanHeader header;
    for (std::size_t i = 0; i < PlanHeader::kNameBytes; ++i) {
        // Each name byte is a hex pair, so byte i starts at 3 + 2i; byte 17 starts at 37.
        header.nameBytes[i] = fields.ByteAt(kNameAt + 2 * i);
    }
    header.channelCount = fields.ByteAt(kChannelCountAt);
    header.audioFrequencyHundredths = fields.SignedWordAt(kAudioFrequencyAt);
    // Two decimal digits at 31; only the value 2 marks AM.
    header.audioAm = fields.DecimalAt(kAudioModeAt, 2) == kAmAudioMode;
    return header;
}

std::string PlanHeaderQuery(int plan) {
    return std::string(cmd::kQueryPlanHeaderPrefix) + std::to_string(plan);
}

std::string PlanLineName(const PlanHeader& header) {
    std::string name;
    for (std::size_t i = 0; i < kPlanLineNameChars; ++i) {
        const int byte = header.nameBytes[i];
        if (byte == 0 || byte == kBlank) {
            break;
        }
        // An unsafe byte is replaced rather than dropped, so the name keeps its length.
        name.push_back(BreaksPlanLine(byte) ? '?' : static_cast<char>(byte));
    }
    return name;
}

std::string LoggerPlanName(const PlanHeader& header) {
    std::string name;
    for (std::size_t i = 0; i < kLoggerNameBytes; ++i) {
        const int byte = header.nameBytes[i];
        if (byte == 0) {
            break;
        }
        // Bytes outside '0'..'d' are skipped, not treated as an end. For example, 'T', 'v', '1',
        // '2', '3' keep "T123".
        if (byte >= '0' && byte <= 'd') {
            name.push_back(static_cast<char>(byte));
        }
    }
    // The cut happens after filtering, so skipped bytes do not use up the four characters.
    return name.substr(0, kLoggerNameChars);
}

std::string StoredPlanName(const PlanHeader& header) {
    std::string name;
    bool ended = false;
    // The result is the bytes before the first blank or zero, whichever comes first. For example,
    // 'A', 'B', 0, 'C', ' ' gives "AB".
    for (const int byte : header.nameBytes) {
        if (byte == kBlank) {
            break;
        }
        ended = ended || byte == 0;
        if (!ended) {
            name.push_back(static_cast<char>(byte));
        }
    }
    return name;
}

}  // namespace korvex
