#include "base/conversions.h"
#include "link/commands.h"
#include "simulator/command_set.h"
#include "simulator/report_layout.h"

namespace korvex {
namespace {

// The instrument's index entry record is 79 characters counted from the answer's start, the
// threshold at 75-78. One report carries only the first 59 of them, so the threshold never
// reaches the program over this link.
constexpr std::size_t kEntryRecordLength = 79;
constexpr std::size_t kEchoLength = 3;  // "*GL"
constexpr std::size_t kTypeAt = 34;
constexpr std::size_t kThresholdAt = 75;
constexpr int kNoThreshold = 20;

// The stored plan's channel record says whether a channel is digital: the low digit of its
// eighth byte.
constexpr std::size_t kChannelKindByte = 7;

std::string Word(int value) {
    return HexWordText(static_cast<unsigned>(value) & 0xFFFF, false);
}

std::string TwoDigits(int value) {
    const std::string digits = std::to_string(value);
    return digits.size() < 2 ? "0" + digits : digits;
}

char TypeCharacter(int type) {
    switch (type) {
        case 3:
            return '1';
        case 4:
            return '2';
        default:
            return '0';
    }
}

// The entry record after the echo; an empty slot is all zeros, its presence among them.
std::string EntryRecord(const LoggerSlot& slot) {
    std::string record(kEntryRecordLength - kEchoLength, '0');
    if (!slot.stored) {
        return record;
    }
    const std::string fields = Word(slot.audioFrequency) + TwoDigits(slot.plan) + "01" +
                               TwoDigits(slot.audioCarrier) + TwoDigits(slot.units) +
                               TwoDigits(slot.hour) + TwoDigits(slot.minute) +
                               TwoDigits(slot.second) + TwoDigits(slot.day) +
                               TwoDigits(slot.month) + std::to_string(slot.year);
    record.replace(0, fields.size(), fields);
    record[kTypeAt - kEchoLength] = TypeCharacter(slot.type);
    record.replace(kThresholdAt - kEchoLength, 4, Word(slot.threshold.value_or(kNoThreshold)));
    return record;
}

// "*?GL" + logger (2 hex) + "00": the index entry, as much of it as one report carries.
CommandOutcome IndexEntry(const LoggerSlot& slot) {
    return CommandOutcome::Answer(EntryRecord(slot).substr(0, kMaxAnswerTextLength - kEchoLength));
}

bool HasPlanChannel(const SimulatorState& state, const LoggerSlot& slot, std::size_t channel) {
    const auto plan = static_cast<std::size_t>(slot.plan);
    return plan < state.plans.size() && channel < state.plans[plan].channels.size();
}

bool IsDigitalChannel(const SimulatorState& state, const LoggerSlot& slot, std::size_t channel) {
    const auto& record = state.plans[static_cast<std::size_t>(slot.plan)].channels[channel];
    return (record[kChannelKindByte] & 0x0F) == 1;
}

// "*?GL" + logger + "06" + channel (2 hex): L, X and Y as words, then whether the channel is in
// the logger, whether it was measured, whether it is digital, and the C/N and MER prefix.
CommandOutcome Measurement(const SimulatorState& state, std::size_t number, std::size_t channel) {
    const LoggerSlot& slot = state.loggers[number];
    ChannelMeasurement m;
    if (slot.stored && HasPlanChannel(state, slot, channel)) {
        m = DemoMeasurement(number, channel, IsDigitalChannel(state, slot, channel));
    }
    std::string value = Word(m.level) + Word(m.x) + Word(m.y) + "0";
    value += m.inLogger ? '1' : '0';
    value += m.measured ? '0' : '1';
    value += m.digital ? '1' : '0';
    value += "00";
    value += m.prefix;
    return CommandOutcome::Answer(value);
}

// The logger slot the first two hex digits name, or nothing.
std::optional<std::size_t> SlotAt(const SimulatorState& state, std::string_view argument) {
    const std::optional<int> number = HexByteValue(argument);
    if (!number || static_cast<std::size_t>(*number) >= state.loggers.size()) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(*number);
}

// "*?GL" + logger (2 hex) + "00".
CommandOutcome IndexEntryQuery(SimulatorState& state, std::string_view argument) {
    const std::optional<std::size_t> slot = SlotAt(state, argument);
    if (!slot || argument.substr(2) != cmd::kLoggerHeaderSuffix) {
        return CommandOutcome::Refused();
    }
    return IndexEntry(state.loggers[*slot]);
}

// "*?GL" + logger (2 hex) + "06" + channel (2 hex) + CR.
CommandOutcome MeasurementQuery(SimulatorState& state, std::string_view argument) {
    const std::optional<std::size_t> slot = SlotAt(state, argument);
    if (!slot) {
        return CommandOutcome::Refused();
    }
    const std::string_view request = argument.substr(2);
    const std::size_t infix = cmd::kLoggerMeasureInfix.size();
    if (!request.starts_with(cmd::kLoggerMeasureInfix) || request.size() != infix + 2) {
        return CommandOutcome::Refused();
    }
    const std::optional<int> channel = HexByteValue(request.substr(infix));
    if (!channel || static_cast<std::size_t>(*channel) >= kMaxLoggerChannels) {
        return CommandOutcome::Refused();
    }
    return Measurement(state, *slot, static_cast<std::size_t>(*channel));
}

}  // namespace

void AddLoggerCommands(CommandRegistry& registry) {
    registry.Add(std::string(cmd::kQueryLoggerPrefix), kInMain, IndexEntryQuery);
    registry.Add(std::string(cmd::kQueryLoggerPrefix), kInMain, MeasurementQuery,
                 CommandEnd::CarriageReturn);
}

}  // namespace korvex
