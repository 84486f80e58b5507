#include "base/conversions.h"
#include "link/commands.h"
#include "simulator/command_set.h"

namespace korvex {
namespace {

std::string HexPairs(const std::vector<std::uint8_t>& bytes) {
    std::string pairs;
    for (const std::uint8_t byte : bytes) {
        pairs += HexText(byte);
    }
    return pairs;
}

// A decimal plan digit naming a stored plan.
const StoredPlan* PlanAt(const SimulatorState& state, char digit) {
    const int index = digit - '0';
    if (index < 0 || index > 9 || static_cast<std::size_t>(index) >= state.plans.size()) {
        return nullptr;
    }
    return &state.plans[static_cast<std::size_t>(index)];
}

// "*?GC00": the number of plans as one hex pair, so its second digit is the answer's fifth
// character.
CommandOutcome PlanCount(SimulatorState& state, std::string_view argument) {
    if (!argument.empty()) {
        return CommandOutcome::Refused();
    }
    return CommandOutcome::Answer(HexText(static_cast<unsigned>(state.plans.size())));
}

// "*?GC030" + plan digit: the plan's descriptor bytes as hex pairs.
CommandOutcome PlanHeader(SimulatorState& state, std::string_view argument) {
    const StoredPlan* plan = argument.size() == 1 ? PlanAt(state, argument[0]) : nullptr;
    return plan ? CommandOutcome::Answer(HexPairs(plan->descriptor)) : CommandOutcome::Refused();
}

// "*?GC020" + plan digit + channel (2 hex digits): the channel record's bytes as hex pairs.
CommandOutcome PlanChannel(SimulatorState& state, std::string_view argument) {
    const StoredPlan* plan = argument.size() == 3 ? PlanAt(state, argument[0]) : nullptr;
    if (plan == nullptr) {
        return CommandOutcome::Refused();
    }
    const std::optional<int> channel = HexByteValue(argument.substr(1));
    if (!channel || static_cast<std::size_t>(*channel) >= plan->channels.size()) {
        return CommandOutcome::Refused();
    }
    return CommandOutcome::Answer(HexPairs(plan->channels[static_cast<std::size_t>(*channel)]));
}

}  // namespace

void AddPlanCommands(CommandRegistry& registry) {
    // The plans are the main program's: it decoded them from the image when it started.
    registry.Add(std::string(cmd::kQueryPlanCount), kInMain, PlanCount);
    registry.Add(std::string(cmd::kQueryPlanHeaderPrefix), kInMain, PlanHeader);
    registry.Add(std::string(cmd::kQueryPlanChannelPrefix), kInMain, PlanChannel);
}

}  // namespace korvex
