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

// The channel record's bytes as hex pairs, when the plan holds that channel.
CommandOutcome ChannelRecord(const StoredPlan* plan, std::string_view channelDigits) {
    const std::optional<int> channel = HexByteValue(channelDigits);
    if (plan == nullptr || !channel ||
        static_cast<std::size_t>(*channel) >= plan->channels.size()) {
        return CommandOutcome::Refused();
    }
    return CommandOutcome::Answer(HexPairs(plan->channels[static_cast<std::size_t>(*channel)]));
}

// "*?GC020" + plan digit + channel (2 hex digits).
CommandOutcome PlanChannel(SimulatorState& state, std::string_view argument) {
    if (argument.size() != 3) {
        return CommandOutcome::Refused();
    }
    return ChannelRecord(PlanAt(state, argument[0]), argument.substr(1));
}

// A logger row's channel: "*?GC02" + plan (2 hex digits) + channel (2 hex digits) + CR.
CommandOutcome LoggerRowChannel(SimulatorState& state, std::string_view argument) {
    const std::optional<int> plan = argument.size() == 4 ? HexByteValue(argument) : std::nullopt;
    if (!plan || static_cast<std::size_t>(*plan) >= state.plans.size()) {
        return CommandOutcome::Refused();
    }
    return ChannelRecord(&state.plans[static_cast<std::size_t>(*plan)], argument.substr(2));
}

}  // namespace

void AddPlanCommands(CommandRegistry& registry) {
    // The plans are the main program's: it decoded them from the image when it started.
    registry.Add(std::string(cmd::kQueryPlanCount), kInMain, PlanCount);
    registry.Add(std::string(cmd::kQueryPlanHeaderPrefix), kInMain, PlanHeader);
    registry.Add(std::string(cmd::kQueryPlanChannelPrefix), kInMain, PlanChannel);
    registry.Add(std::string(cmd::kQueryLoggerChannelPrefix), kInMain, LoggerRowChannel,
                 CommandEnd::CarriageReturn);
}

}  // namespace korvex
