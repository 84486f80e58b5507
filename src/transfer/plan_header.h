#pragma once

#include <array>
#include <string>
#include <string_view>

namespace korvex {

// A stored plan's header as the instrument answers "*?GC030" + plan: its descriptor as
// hexadecimal pairs from the fourth character (name bytes from 3, the channel count at 23, the
// audio frequency word at 27 in hundredths of MHz, the audio mode digits at 31). One reading
// for the plan directory, the plan receive and the logger receive; each takes the name by its
// own rule below. Characters the answer does not hold read as zeros.
struct PlanHeader {
    static constexpr std::size_t kNameBytes = 18;  // what the name buffer holds
    std::array<int, kNameBytes> nameBytes{};
    int channelCount = 0;
    int audioFrequencyHundredths = 0;
    bool audioAm = false;  // mode digits 2; anything else is FM
};

PlanHeader DecodePlanHeader(std::string_view answer);

// "*?GC030" + the plan number in decimal.
std::string PlanHeaderQuery(int plan);

// The name as the plan file's plan line carries it: up to the first blank or zero byte, at most
// 8 characters; a byte that would break the line or its fields is '?'.
std::string PlanLineName(const PlanHeader& header);

// The name a logger file's "CHANNEL PLAN" line carries: of the first nine bytes up to a zero
// byte, only those from '0' to 'd', cut to 4 characters.
std::string LoggerPlanName(const PlanHeader& header);

// The stored name for a file name: the bytes up to the first blank within the buffer, those
// before a zero byte kept.
std::string StoredPlanName(const PlanHeader& header);

}  // namespace korvex
