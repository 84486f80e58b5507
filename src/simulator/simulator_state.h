#pragma once

#include <string>

#include "simulator/instrument_clock.h"

namespace korvex {

// Which program the simulated instrument is running.
enum class ProgramState { Boot, Loader, Main };

// Everything the simulated instrument remembers. Defaults are the demo instrument a new
// simulation directory starts with.
struct SimulatorState {
    ProgramState program = ProgramState::Main;
    std::string mainVersion = "2.15";
    std::string loaderVersion = "1.01";
    std::string bootVersion = "1.00";
    std::string serialNumber = "12-004711";
    // What follows the echo "*MH" in the model answer.
    std::string modelAnswer = "KORVEX-12/COFDM";
    // Answered from report byte 3, so its first character doubles as the status byte.
    std::string interfaceVersion = "1.02";
    // The name kept in the identity block of the instrument's memory.
    std::string identityBlock = "KORVEX-12";
    InstrumentClock clock;
};

}  // namespace korvex
