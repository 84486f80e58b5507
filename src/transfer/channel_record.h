#pragma once

#include <array>
#include <string>
#include <string_view>

namespace korvex {

// A channel of a stored plan as the instrument answers "*?GC020" + plan + channel: name pairs
// at 3..10, frequency code word at 11, status at 16, kind at 18, bandwidth byte at 19 (tenths
// of MHz), standard byte at 23 (system in bits 7..6, modulation in 5..3, attenuator in 2..0),
// offset low byte at 25, word at 27 with the symbol rate in bits 13..0 and the offset's sign
// in bit 15. Both the plan receive and the logger receive read it.
struct ChannelRecord {
    std::string name;  // up to 4 characters; a byte that would break a file's line is '?'
    double carrierMhz = 0;
    int bandwidthTenths = 0;
    int offsetHundredths = 0;
    int symbolRate = 0;
    int system = 0;      // index into kChannelSystems
    int modulation = 0;  // index into kChannelModulations when below its size
    int attenuator = 0;  // 0..7
    bool on = false;
    bool digital = false;
};

ChannelRecord DecodeChannelRecord(std::string_view answer);

inline constexpr std::array<const char*, 4> kChannelSystems = {"DVB-C", "J83-B", "J83-C", "DVB-T"};
inline constexpr std::array<const char*, 5> kChannelModulations = {"QAM16", "QAM32", "QAM64",
                                                                   "QAM128", "QAM256"};

}  // namespace korvex
