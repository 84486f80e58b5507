#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "simulator/flash_memory.h"
#include "simulator/instrument_clock.h"
#include "simulator/logger_slots.h"
#include "simulator/stored_plans.h"

namespace korvex {

// Which program the simulated instrument is running.
enum class ProgramState { Boot, Loader, Main };

// Everything the simulated instrument remembers. Defaults are the demo instrument a new
// simulation directory starts with, but for the flash: erased here, given the demo group by
// the directory (state_store.h).
struct SimulatorState {
    static constexpr std::size_t kMarkAreaBytes = 24;
    static constexpr char kClearMarkByte = '0';

    ProgramState program = ProgramState::Main;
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
    // The 8-byte marks at A80060, A80068 and A80070, in that order; they outlive restarts.
    std::string marks = std::string(kMarkAreaBytes, kClearMarkByte);
    FlashMemory flash;
    // The logger slots, each bound to a stored plan by its number; they outlive restarts.
    std::vector<LoggerSlot> loggers = DemoLoggers();

    // What lives in the running program's memory and is lost with a restart:
    // the version the main program read from its own image when it started,
    std::string mainVersion;
    // the plans the main program decoded from sector 0 when it started,
    std::vector<StoredPlan> plans;
    // the loader records the boot program received (complete with the end-of-file record),
    std::vector<std::string> loaderRecords;
    bool loaderComplete = false;
    // and the base address the "*FL" stream's address records set.
    std::uint32_t flashBaseAddress = 0;
};

// Starts `program` as a restart does: the running program's memory is lost, and the main
// program reads its version from the program area and decodes its plans from the image in
// sector 0. With no main program in the flash the boot program stays.
void StartProgram(SimulatorState& state, ProgramState program);

// Where a reset or switching on leaves the instrument: the boot program while the upgrade mark
// at A80070 is set (the main program may be half erased then), else the main program.
ProgramState ProgramAfterReset(const SimulatorState& state);

}  // namespace korvex
