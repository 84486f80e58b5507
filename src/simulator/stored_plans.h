#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace korvex {

// One plan as the main program finds it in the image: its 20-byte descriptor and one 14-byte
// record per channel, the bytes as the image holds them.
struct StoredPlan {
    std::vector<std::uint8_t> descriptor;
    std::vector<std::vector<std::uint8_t>> channels;
};

inline constexpr std::size_t kPlanDescriptorBytes = 20;
inline constexpr std::size_t kChannelRecordBytes = 14;

// The plans of the plan-group image at the start of `sector`, each channel table found through
// its descriptor's address. No plans when the sector holds no whole image (erased, or cut
// short by an interrupted programming).
std::vector<StoredPlan> DecodePlanImage(std::span<const std::uint8_t> sector);

}  // namespace korvex
