#pragma once

#include <string>
#include <string_view>

namespace korvex {

// Check kinds: 0 none, 1 frequency, 2 bandwidth, 3 symbol rate, 4 offset, 5 channel name.
enum FieldKind {
    kNoCheck = 0,
    kFrequencyCheck = 1,
    kBandwidthCheck = 2,
    kSymbolRateCheck = 3,
    kOffsetCheck = 4,
    kNameCheck = 5,
};

// The check kind of a grid column (1..11).
int FieldCheckKind(int column);

// 0 when the text is allowed for the kind, else the kind's error code (-34, -43, -71, -213,
// -33). A numeric kind given a text that is not a number fails with its code.
int CheckChannelField(int kind, std::string_view text);

// Frequencies "0.00", bandwidth and offset "0.0", symbol rate "0" (nearest value); other
// kinds, and texts that are not numbers, unchanged.
std::string FormatChannelField(int kind, std::string_view text);

}  // namespace korvex
