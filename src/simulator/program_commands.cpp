#include "base/hex_record.h"
#include "link/commands.h"
#include "simulator/command_set.h"

namespace korvex {
namespace {

// A restart command: carried out only when nothing follows it.
CommandHandler Restart(ProgramState (*target)(const SimulatorState&)) {
    return [target](SimulatorState& state, std::string_view argument) {
        if (!argument.empty()) {
            return CommandOutcome::Refused();
        }
        StartProgram(state, target(state));
        return CommandOutcome::Changed();
    };
}

ProgramState Boot(const SimulatorState&) {
    return ProgramState::Boot;
}

ProgramState Main(const SimulatorState&) {
    return ProgramState::Main;
}

// "*HX" + record: the boot program keeps each well-formed loader record; the end-of-file
// record completes the loader, and a record after it begins a new one.
CommandOutcome LoaderRecord(SimulatorState& state, std::string_view argument) {
    const auto record = ParseHexRecord(argument);
    if (!record) {
        return CommandOutcome::Refused();
    }
    if (state.loaderComplete) {
        state.loaderRecords.clear();
        state.loaderComplete = false;
    }
    state.loaderRecords.emplace_back(argument);
    state.loaderComplete = record->type == HexRecord::kEndOfFile;
    return CommandOutcome::Answer({});
}

// "*RU": only a whole loader can be run.
CommandOutcome RunLoader(SimulatorState& state, std::string_view argument) {
    if (!argument.empty() || !state.loaderComplete) {
        return CommandOutcome::Refused();
    }
    StartProgram(state, ProgramState::Loader);
    return CommandOutcome::Changed();
}

}  // namespace

void AddProgramCommands(CommandRegistry& registry) {
    registry.Add(std::string(cmd::kRestartToBoot), kInAnyProgram, Restart(Boot));
    // A cancelled plan transfer has erased nothing yet (Cancel acts only while the loader
    // streams), so after "*RS" the instrument goes back to work with its plans; a cancelled
    // upgrade leaves it in its boot program.
    registry.Add(std::string(cmd::kResetAfterCancel), kInAnyProgram, Restart(ProgramAfterReset));
    // With no main program in the flash (erased by an upgrade) the boot program goes on.
    registry.Add(std::string(cmd::kStartMainProgram), kInAnyProgram, Restart(Main));
    registry.Add(std::string(cmd::kLoaderRecordPrefix), kInBoot, LoaderRecord);
    registry.Add(std::string(cmd::kRunLoader), kInBoot, RunLoader);
}

}  // namespace korvex
