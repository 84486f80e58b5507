#include "simulator/simulator_state.h"

namespace korvex {

void StartProgram(SimulatorState& state, ProgramState program) {
    state.program = program;
    state.loaderRecords.clear();
    state.loaderComplete = false;
    state.flashBaseAddress = 0;
    state.plans.clear();
    if (program == ProgramState::Main) {
        state.plans = DecodePlanImage(state.flash.Sector(0));
    }
}

}  // namespace korvex
