/*
 * Registers the commands that write the instrument's marks: a service-access command that is only
 * acknowledged, two that set or clear the plan mark, and a general memory write that takes a
 * six-digit hex address and hex byte pairs. Every write goes through WriteMemory, so only bytes
 * inside the mark area can change, and ChangedIf reports a change only when that write succeeded.
 */
#include <charconv>

#include "link/commands.h"
#include "simulator/command_set.h"
#include "simulator/memory_map.h"

namespace korvex {
namespace {

constexpr std::size_t kAddressDigits = 6;
constexpr char kPlanMark[] = "C0000000";
constexpr char kClearMark[] = "00000000";

CommandOutcome WritePlanMark(SimulatorState& state, const char* mark) {
    return CommandOutcome::ChangedIf(WriteMemory(state, kPlanMarkAddress, mark));
}

// The whole of `digits` must be hex: empty text, a sign or any trailing non-hex character gives
// nothing, as does a value too large for unsigned.
std::optional<unsigned> HexNumber(std::string_view digits) {
    unsigned value = 0;
    const auto [end, error] =
        std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) {
        return std::nullopt;
    }
    return value;
}

// "*I2" + address (6 hex digits) + bytes (hex pairs).
CommandOutcome WriteMemoryCommand(SimulatorState& state, std::string_view argument) {
    // At least one whole byte must follow the address: "A80068C0" (8 characters, 2 after the
    // address) is accepted, while 6 or 7 characters are refused.
    if (argument.size() <= kAddressDigits || (argument.size() - kAddressDigits) % 2 != 0) {
        return CommandOutcome::Refused();
    }
    const auto address = HexNumber(argument.substr(0, kAddressDigits));
    std::string bytes;
    for (std::size_t at = kAddressDigits; at < argument.size(); at += 2) {
        const auto byte = HexNumber(argument.substr(at, 2));
        if (!byte) {
            return CommandOutcome::Refused();
        }
        bytes.push_back(static_cast<char>(*byte));
    }
    // The address is checked only after every byte has parsed; an unparsable address and a write
    // outside the marks both reach ChangedIf as false, with nothing written.
    return CommandOutcome::ChangedIf(address && WriteMemory(state, *address, bytes));
}

}  // namespace

void AddMarkCommands(CommandRegistry& registry) {
    // The service access is acknowledged but not required: the plan transfer clears its mark
    // right after a restart without asking for access again.
    registry.Add(
        std::string(cmd::kServiceAccess), kInAnyProgram,
        WholeCommand([](SimulatorState&, std::string_view) { return CommandOutcome::Answer({}); }));
    // Both plan-mark commands write their 8-character mark whole at kPlanMarkAddress, in the
    // loader or the main program.
    registry.Add(std::string(cmd::kSetPlanMark), kInLoader | kInMain,
                 WholeCommand([](SimulatorState& state, std::string_view) {
                     return WritePlanMark(state, kPlanMark);
                 }));
    registry.Add(std::string(cmd::kClearPlanMark), kInLoader | kInMain,
                 WholeCommand([](SimulatorState& state, std::string_view) {
                     return WritePlanMark(state, kClearMark);
                 }));
    registry.Add(std::string(cmd::kWriteMemoryPrefix), kInLoader | kInMain, WriteMemoryCommand);
}

}  // namespace korvex
