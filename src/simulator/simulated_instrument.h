#pragma once

#include <QDateTime>
#include <QElapsedTimer>
#include <QString>
#include <QTimer>
#include <memory>
#include <optional>
#include <random>

#include "link/hid_port.h"
#include "simulator/answer_replay.h"
#include "simulator/command_registry.h"
#include "simulator/fault_settings.h"
#include "simulator/journal.h"
#include "simulator/simulator_state.h"

namespace korvex {

// A stand-in for the KORVEX-12 firmware: takes one output report, carries out its request
// and gives the answer report. Its memory is kept in a directory between runs.
class SimulatedInstrument {
  public:
    // Uses the memory kept in `directory`, which is created with the demo instrument when new.
    explicit SimulatedInstrument(QString directory);
    // Keeps what is not kept yet, as switching it off would.
    ~SimulatedInstrument();
    SimulatedInstrument(const SimulatedInstrument&) = delete;
    SimulatedInstrument& operator=(const SimulatedInstrument&) = delete;

    // The answer to one output report; nothing when the answer is lost (a dropped-answer
    // fault). Malformed requests and commands the running program does not know are refused
    // with status 0, the way the firmware refuses them.
    std::optional<Report> HandleReport(const Report& request);

    SimulatorState& State() { return state_; }
    FaultSettings& Faults() { return faults_; }
    const FaultSettings& Faults() const { return faults_; }

    // Keeps the memory in the directory (the flash file only when the flash changed since it
    // was last kept). A command that changes the memory leaves it to the end of its exchange
    // burst (a group is about 1 250 flash records, and writing costs milliseconds): no command
    // for a moment (where an event loop runs, as in the program during and after a transfer),
    // the port closing, or the instrument going away.
    bool SaveState();

    // A power loss: the running program's memory is lost and the instrument starts again as
    // after a reset (the boot program while an upgrade is under way); the marks and the
    // flash stay as they were.
    void SwitchOffAndOn();

    // The end of an exchange burst: keeps what is not kept yet.
    void KeepUnsaved();

    // How long the instrument is quiet before a burst counts as ended (300 ms).
    void SetBurstEndMs(int ms);

    // From now on every exchange is appended to the directory's journal, after the lines of
    // the replay file that were left out.
    void KeepJournal();

    // The directory's recorded answers ("answers.txt"), read when the instrument starts; the
    // lines left out are reported then on standard error.
    const AnswerReplay& Replay() const { return replay_; }

    // Takes the [faults] of the state file again when someone edited the file since it was
    // read, so a demo can pull the cable or silence the instrument while the program runs.
    void ReloadFaultsIfEdited();

  private:
    Report Answer(const Report& request);
    Report AnswerCommand(const std::string& text);
    std::optional<Report> ApplyAnswerFaults(Report answer);
    Report GarbageReport();
    void KeepWhenTheBurstEnds();
    void OnBurstEndTimer();

    QString directory_;
    SimulatorState state_;
    FaultSettings faults_;
    QDateTime stateFileTime_;  // when the state file was last read or written here
    bool unsaved_ = false;
    std::uint64_t savedFlashGeneration_ = 0;
    int burstEndMs_ = 300;
    QTimer burstEnd_;  // runs while changes wait to be kept
    QElapsedTimer sinceLastChange_;
    CommandRegistry commands_;
    AnswerReplay replay_;
    std::unique_ptr<Journal> journal_;
    std::mt19937 noise_;  // fixed seed: a garbage answer is the same in every run
};

}  // namespace korvex
