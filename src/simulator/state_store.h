#pragma once

#include <QString>

#include "simulator/fault_settings.h"
#include "simulator/simulator_state.h"

namespace korvex {

// The file in the simulation directory that keeps the instrument's memory between runs and,
// in its [faults] section, the faults a demonstration wants it to show.
inline constexpr char kStateFileName[] = "instrument.ini";
QString StateFilePath(const QString& directory);

// The flash contents, byte for byte, beside the state file.
inline constexpr char kFlashFileName[] = "flash.bin";
QString FlashFilePath(const QString& directory);

// Makes the directory ready: created when missing, given the demo instrument when it has no
// state file yet, and the demo flash (a plan group in sector 0) when it has no flash file. A
// state file that cannot be read at all is set aside as "instrument.ini.bad" (kept for
// whoever edited it) and replaced by the demo instrument; a flash file of the wrong size is
// set aside as "flash.bin.bad" the same way.
void PrepareSimulationDirectory(const QString& directory);

// What the directory keeps, as the instrument is found when switched on; any value that is
// missing or makes no sense is the default.
SimulatorState LoadSimulatorState(const QString& directory);
FaultSettings LoadFaultSettings(const QString& directory);

// Writes the memory (not the faults, which belong to whoever set up the demonstration).
// False when it could not be written; the instrument then goes on from memory.
bool SaveSimulatorState(const QString& directory, const SimulatorState& state);

// Writes the flash file whole (the previous one stays when it cannot).
bool SaveFlash(const QString& directory, const FlashMemory& flash);

}  // namespace korvex
