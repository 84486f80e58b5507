#pragma once

#include <QDateTime>
#include <QString>
#include <optional>
#include <random>

#include "link/hid_port.h"
#include "simulator/command_registry.h"
#include "simulator/fault_settings.h"
#include "simulator/simulator_state.h"

namespace korvex {

// A stand-in for the KORVEX-12 firmware: takes one output report, carries out its request
// and gives the answer report. Its memory is kept in a directory between runs.
class SimulatedInstrument {
  public:
    // Uses the memory kept in `directory`, which is created with the demo instrument when new.
    explicit SimulatedInstrument(QString directory);

    // The answer to one output report; nothing when the answer is lost (a dropped-answer
    // fault). Malformed requests and commands the running program does not know are refused
    // with status 0, the way the firmware refuses them.
    std::optional<Report> HandleReport(const Report& request);

    SimulatorState& State() { return state_; }
    FaultSettings& Faults() { return faults_; }
    const FaultSettings& Faults() const { return faults_; }

    // Keeps the memory in the directory; done by itself whenever a command changes it.
    bool SaveState();

    // Takes the [faults] of the state file again when someone edited the file since it was
    // read, so a demo can pull the cable or silence the instrument while the program runs.
    void ReloadFaultsIfEdited();

  private:
    Report Answer(const Report& request);
    Report AnswerCommand(const std::string& text);
    std::optional<Report> ApplyAnswerFaults(Report answer);
    Report GarbageReport();

    QString directory_;
    SimulatorState state_;
    FaultSettings faults_;
    QDateTime stateFileTime_;  // when the state file was last read or written here
    CommandRegistry commands_;
    std::mt19937 noise_;  // fixed seed: a garbage answer is the same in every run
};

}  // namespace korvex
