#include <charconv>

#include "base/conversions.h"
#include "link/commands.h"
#include "simulator/command_set.h"
#include "simulator/memory_map.h"

namespace korvex {
namespace {

constexpr std::string_view kReadMemoryPrefix = "*?I2";
constexpr std::size_t kAddressDigits = 6;
constexpr std::size_t kCountDigits = 3;

// The answer text after "*VE": its keyword tells the program which program runs, and the
// main window shows it from report byte 8 on.
std::string VersionText(const SimulatorState& state) {
    switch (state.program) {
        case ProgramState::Boot:
            return "BOOT " + state.bootVersion;
        case ProgramState::Loader:
            return "LOADER " + state.loaderVersion;
        case ProgramState::Main:
            return "VERSION " + state.mainVersion;
    }
    return {};
}

std::optional<unsigned> HexField(std::string_view text) {
    unsigned value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

std::string HexPairs(const std::string& bytes) {
    std::string pairs;
    for (const char byte : bytes) {
        pairs += HexText(static_cast<unsigned char>(byte));
    }
    return pairs;
}

// "*?I2" + address (6 hex digits) + byte count (3 hex digits): the bytes as hex pairs.
CommandOutcome ReadMemoryQuery(SimulatorState& state, std::string_view argument) {
    if (argument.size() != kAddressDigits + kCountDigits) {
        return CommandOutcome::Refused();
    }
    const auto address = HexField(argument.substr(0, kAddressDigits));
    const auto count = HexField(argument.substr(kAddressDigits));
    if (!address || !count) {
        return CommandOutcome::Refused();
    }
    const auto bytes = ReadMemory(state, *address, *count);
    return bytes ? CommandOutcome::Answer(HexPairs(*bytes)) : CommandOutcome::Refused();
}

}  // namespace

void AddIdentityCommands(CommandRegistry& registry) {
    // Who the instrument is can be asked whatever program runs, so that an instrument left
    // in its boot program or loader is still recognised.
    registry.Add(std::string(cmd::kQueryVersion), kInAnyProgram,
                 WholeCommand([](SimulatorState& state, std::string_view) {
                     return CommandOutcome::Answer(VersionText(state));
                 }));
    registry.Add(std::string(cmd::kQuerySerialNumber), kInAnyProgram,
                 WholeCommand([](SimulatorState& state, std::string_view) {
                     return CommandOutcome::Answer(state.serialNumber);
                 }));
    registry.Add(std::string(cmd::kQueryModel), kInAnyProgram,
                 WholeCommand([](SimulatorState& state, std::string_view) {
                     return CommandOutcome::Answer(state.modelAnswer);
                 }));
    registry.Add(std::string(kReadMemoryPrefix), kInLoader | kInMain, ReadMemoryQuery);
    registry.Add(
        std::string(cmd::kPowerCommand), kInMain,
        WholeCommand([](SimulatorState&, std::string_view) { return CommandOutcome::Answer({}); }));
}

}  // namespace korvex
