#pragma once

#include <array>
#include <string>
#include <vector>

namespace korvex {

// Columns of a channel row, numbered as in the editor's grid (column 0 holds row numbers).
enum ChannelColumn {
    kNameColumn = 1,
    kAnalogFrequencyColumn = 2,   // "F.Anlg", carrier
    kDigitalFrequencyColumn = 3,  // "F.Dig", centre
    kOffsetColumn = 4,
    kBandwidthColumn = 5,
    kStatusColumn = 6,
    kModeColumn = 7,
    kSymbolRateColumn = 8,
    kSystemColumn = 9,
    kModulationColumn = 10,
    kAttenuatorColumn = 11,
};

constexpr int kChannelFieldCount = 11;
constexpr int kMaxChannels = 140;

// Column titles of columns 1..11, as the editor's header row shows them.
inline constexpr std::array<const char*, kChannelFieldCount> kChannelColumnTitles = {
    "Name", "F.Anlg", "F.Dig", "Offset", "BW", "Status", "Mode", "S.R.", "System", "Mod", "Att."};

// One channel: eleven texts in column order, held exactly as typed or read.
struct ChannelRow {
    std::array<std::string, kChannelFieldCount> fields;

    std::string& operator[](ChannelColumn column) { return fields[column - 1]; }
    const std::string& operator[](ChannelColumn column) const { return fields[column - 1]; }
};

// The default channel: CH--, 47.75, 50.50, 0.0, 8.0, ON, DIGITAL, 6875, DVB, QAM16, AUTO.
ChannelRow DefaultChannelRow();

struct ChannelPlan {
    std::string name = "CH--";  // at most 5 characters
    std::string audioMode = "FM";
    std::string audioFrequency = "5.50";
    int channelCount = 1;
    std::vector<ChannelRow> rows;  // rows[i] is channel i + 1
};

}  // namespace korvex
