/*
 * Decodes a plan-group image at the start of a sector into plans: a fixed title, a plan count at
 * byte 14, then one 20-byte descriptor per plan from byte 16, each pointing at its channel table.
 * Any failed check yields no plans at all rather than a partial list.
 */
#include "simulator/stored_plans.h"

#include <algorithm>
#include <string_view>

namespace korvex {
namespace {

constexpr std::string_view kImageTitle{"CANALITZACI\0", 12};
constexpr std::size_t kPlanCountAt = 14;
constexpr std::size_t kFirstDescriptorAt = 16;
constexpr std::size_t kMaxPlans = 10;
constexpr std::size_t kTableAddressAt = 8;
constexpr std::size_t kChannelCountAt = 10;

std::vector<std::uint8_t> Bytes(std::span<const std::uint8_t> sector, std::size_t at,
                                std::size_t count) {
    const auto part = sector.subspan(at, count);
    return {part.begin(), part.end()};
}

}  // namespace

std::vector<StoredPlan> DecodePlanImage(std::span<const std::uint8_t> sector) {
    if (sector.size() < kFirstDescriptorAt ||
        !std::equal(kImageTitle.begin(), kImageTitle.end(), sector.begin())) {
        return {};
    }
    const std::size_t planCount = sector[kPlanCountAt];
    // With at most 10 plans, the descriptors end by byte 216 (16 + 20 × 10).
    if (planCount == 0 || planCount > kMaxPlans ||
        sector.size() < kFirstDescriptorAt + kPlanDescriptorBytes * planCount) {
        return {};
    }
    std::vector<StoredPlan> plans;
    for (std::size_t p = 0; p < planCount; ++p) {
        StoredPlan plan;
        plan.descriptor =
            Bytes(sector, kFirstDescriptorAt + kPlanDescriptorBytes * p, kPlanDescriptorBytes);
        // The table offset is little-endian in descriptor bytes 8 and 9: bytes 0x40, 0x01 give
        // offset 320.
        const std::size_t table =
            plan.descriptor[kTableAddressAt] | plan.descriptor[kTableAddressAt + 1] << 8;
        const std::size_t count = plan.descriptor[kChannelCountAt];
        // Written as a subtraction so that the table offset plus count × 14 cannot overflow before
        // being compared with the sector's end.
        if (table > sector.size() || count * kChannelRecordBytes > sector.size() - table) {
            return {};
        }
        for (std::size_t c = 0; c < count; ++c) {
            plan.channels.push_back(
                Bytes(sector, table + kChannelRecordBytes * c, kChannelRecordBytes));
        }
        plans.push_back(std::move(plan));
    }
    return plans;
}

}  // namespace korvex
