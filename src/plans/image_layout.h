#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "plans/channel_plan.h"

namespace korvex {

// The bytes of the instrument's plan-group image: a 16-byte header, one 20-byte descriptor
// per plan, a fixed 6-byte block and one 14-byte record per channel. Numbers are
// little-endian and converted in single precision as the instrument's own converter does.
using ImageBytes = std::vector<std::uint8_t>;

constexpr int kHeaderBytes = 16;
constexpr int kDescriptorBytes = 20;
constexpr int kFixedBlockBytes = 6;
constexpr int kChannelRecordBytes = 14;
constexpr int kMaxImagePlans = 10;

// The fields of a plan line that the image uses.
struct PlanImageFields {
    std::string_view name;
    std::string_view audioMode;
    std::string_view audioFrequency;
    int channelCount = 0;
};

ImageBytes ImageHeader(int planCount);

// Nothing when the audio frequency cannot be held in its 16 bits.
std::optional<ImageBytes> PlanDescriptor(const PlanImageFields& plan, int tableAddress);

ImageBytes FixedBlock();

// Nothing when a number cannot be held in its bytes; texts that are not numbers count 0.
std::optional<ImageBytes> ChannelRecord(const ChannelRow& row);

// Two upper-case hexadecimal digits per byte.
void AppendHex(const ImageBytes& bytes, std::string& hex);

}  // namespace korvex
