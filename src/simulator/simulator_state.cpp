/*
 * Restarts a program the way a reset does, and picks which program a reset leads to. The flash,
 * marks, clock and loggers are left alone; only the running program's memory is cleared or
 * rebuilt.
 */
#include "simulator/simulator_state.h"

#include "simulator/memory_map.h"
#include "simulator/program_area.h"

namespace korvex {

void StartProgram(SimulatorState& state, ProgramState program) {
    state.loaderRecords.clear();
    state.loaderComplete = false;
    state.flashBaseAddress = 0;
    state.plans.clear();
    state.mainVersion.clear();
    const auto version = ProgramVersion(state.flash);
    // Only a request for Main falls back to Boot; a Loader request is kept even when the flash
    // holds no version.
    if (program == ProgramState::Main && !version) {
        program = ProgramState::Boot;
    }
    state.program = program;
    if (program == ProgramState::Main) {
        state.mainVersion = *version;
        state.plans = DecodePlanImage(state.flash.Sector(0));
    }
}

ProgramState ProgramAfterReset(const SimulatorState& state) {
    const auto upgradeMark = ReadMemory(state, kUpgradeMarkAddress, 1);
    return upgradeMark == std::string(1, kUpgradingMarkByte) ? ProgramState::Boot
                                                             : ProgramState::Main;
}

}  // namespace korvex
