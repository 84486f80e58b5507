#include "plans/image_builder.h"

#include <optional>
#include <vector>

#include "plans/channel_plan.h"
#include "plans/image_layout.h"
#include "plans/plan_text.h"

namespace korvex {
namespace {

// "CHANNEL PLAN(n)": the number of plans, which the header holds in one byte.
std::optional<int> PlanCountOf(std::string_view line) {
    const std::size_t open = line.find('(');
    const std::size_t close = line.find(')', open == std::string_view::npos ? 0 : open);
    if (open == std::string_view::npos || close == std::string_view::npos) {
        return std::nullopt;
    }
    const std::optional<int> count = ParseWholeNumber(line.substr(open + 1, close - open - 1));
    if (!count || *count < 1 || *count > kMaxImagePlans) {
        return std::nullopt;
    }
    return count;
}

// The plan line as the plan reader cuts it; nothing when the plan reader finds it faulty.
std::optional<PlanImageFields> PlanFieldsOf(std::string_view line) {
    const PlanLineFields fields = ParsePlanLine(line);
    if (!PlanLineFaults(fields).empty()) {
        return std::nullopt;
    }
    // A plan line with a count has every field before it.
    return PlanImageFields{*fields.name, *fields.audioMode, *fields.audioFrequency,
                           *ParseChannelCount(*fields.channelCount)};
}

// A whole channel line as the plan reader takes it; nothing for one it finds faulty.
std::optional<ChannelRow> ChannelRowOf(std::string_view line) {
    const std::vector<std::string_view> fields = ChannelLineFields(line);
    if (!ChannelLineFaults(fields).empty()) {
        return std::nullopt;
    }
    ChannelRow row;
    FillChannelRow(fields, row);
    return row;
}

}  // namespace

ImageBuilder::ImageBuilder(ImageConverterState& state) : state_(state) {
    state_ = ImageConverterState{};
}

bool ImageBuilder::TakeLine(std::string_view line) {
    if (line.starts_with("CHANNEL PLAN")) {
        return TakeHeaderLine(line);
    }
    if (line.starts_with("CHANNEL8")) {
        return TakePlanLine(line);
    }
    if (line.starts_with("#===================")) {
        state_.inChannels = false;
        return true;
    }
    if (line.starts_with("[CHANNELS_")) {
        state_.inChannels = true;
        return true;
    }
    if (state_.inChannels && !WithoutLineBreak(line).empty()) {
        return TakeChannelLine(line);
    }
    if (line.starts_with("ORDER")) {
        return TakeOrderLine(line);
    }
    return true;
}

bool ImageBuilder::IsComplete() const {
    return headerWritten_ && blockWritten_ && channelBlocks_ == planCount_ &&
           CurrentBlockComplete();
}

bool ImageBuilder::TakeHeaderLine(std::string_view line) {
    const std::optional<int> count = PlanCountOf(line);
    if (headerWritten_ || !count) {
        return false;
    }
    planCount_ = *count;
    AppendHex(ImageHeader(planCount_), hex_);
    headerWritten_ = true;
    state_.nextAddress = kHeaderBytes + kFixedBlockBytes + kDescriptorBytes * planCount_;
    state_.previousCount = 0;
    state_.inChannels = false;
    return true;
}

bool ImageBuilder::TakePlanLine(std::string_view line) {
    const std::optional<PlanImageFields> plan = PlanFieldsOf(line);
    const int descriptorsWritten = static_cast<int>(announcedChannels_.size());
    if (!headerWritten_ || blockWritten_ || descriptorsWritten == planCount_ || !plan) {
        return false;
    }
    const int address = state_.nextAddress + kChannelRecordBytes * state_.previousCount;
    const std::optional<ImageBytes> descriptor = PlanDescriptor(*plan, address);
    if (!descriptor) {
        return false;
    }
    AppendHex(*descriptor, hex_);
    state_.nextAddress = address;
    state_.previousCount = plan->channelCount;
    announcedChannels_.push_back(plan->channelCount);
    return true;
}

bool ImageBuilder::TakeChannelLine(std::string_view line) {
    if (channelBlocks_ == 0 || CurrentBlockComplete()) {
        return false;
    }
    const std::optional<ChannelRow> row = ChannelRowOf(line);
    const std::optional<ImageBytes> record = row ? ChannelRecord(*row) : std::nullopt;
    if (!record) {
        return false;
    }
    AppendHex(*record, hex_);
    ++blockChannels_;
    return true;
}

// Each "ORDER" line opens the next plan's channels. A plan whose lines do not match its
// announced count would shift every later plan's table, so the previous block must be whole.
bool ImageBuilder::TakeOrderLine(std::string_view line) {
    state_.inChannels = true;
    if (line.starts_with("ORDER(0)") && !TakeFirstOrderLine()) {
        return false;
    }
    if (!blockWritten_ || !CurrentBlockComplete() || channelBlocks_ == planCount_) {
        return false;
    }
    ++channelBlocks_;
    blockChannels_ = 0;
    return true;
}

bool ImageBuilder::CurrentBlockComplete() const {
    return channelBlocks_ == 0 ||
           blockChannels_ == announcedChannels_[static_cast<std::size_t>(channelBlocks_ - 1)];
}

// The fixed block follows the last descriptor and is written once, at the first plan's
// "ORDER(0)"; later ones write nothing.
bool ImageBuilder::TakeFirstOrderLine() {
    if (blockWritten_) {
        return true;
    }
    if (!headerWritten_ || static_cast<int>(announcedChannels_.size()) != planCount_) {
        return false;
    }
    AppendHex(FixedBlock(), hex_);
    blockWritten_ = true;
    return true;
}

}  // namespace korvex
