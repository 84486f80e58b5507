/*
 * Simulates the instrument at the report level: HandleReport answers a request from the replayed
 * recordings or by running the firmware command set on the state, then applies the configured
 * answer faults and journals the exchange once a journal is kept. Changes are not saved per
 * command; each marks the state unsaved and arms a single-shot timer that saves once the commands
 * have been quiet for burstEndMs_, and the destructor saves whatever is left. Fault settings are
 * reloaded only when the state file's modification time differs from the one recorded at the last
 * load or save.
 */
#include "simulator/simulated_instrument.h"

#include <QAbstractEventDispatcher>
#include <QFileInfo>

#include "link/command_link.h"
#include "simulator/command_set.h"
#include "simulator/report_layout.h"
#include "simulator/state_store.h"

namespace korvex {
namespace {

QDateTime ModificationTime(const QString& directory) {
    return QFileInfo(StateFilePath(directory)).lastModified();
}

}  // namespace

SimulatedInstrument::SimulatedInstrument(QString directory)
    : directory_(std::move(directory)),
      commands_(FirmwareCommands()),
      replay_(AnswerReplay::Load(directory_)) {
    // Replay problems go to the warning log here and into the journal once KeepJournal creates it.
    for (const std::string& problem : replay_.Problems()) {
        qWarning("%s", problem.c_str());
    }
    PrepareSimulationDirectory(directory_);
    state_ = LoadSimulatorState(directory_);
    faults_ = LoadFaultSettings(directory_);
    // Recorded so that ReloadFaultsIfEdited reacts only to later edits, not to this load.
    stateFileTime_ = ModificationTime(directory_);
    // The flash is written only when its generation has moved past this value.
    savedFlashGeneration_ = state_.flash.Generation();
    burstEnd_.setSingleShot(true);
    burstEnd_.callOnTimeout([this] { OnBurstEndTimer(); });
}

SimulatedInstrument::~SimulatedInstrument() {
    KeepUnsaved();
}

std::optional<Report> SimulatedInstrument::HandleReport(const Report& request) {
    // The command has already run, so its state change stands even when its answer is dropped,
    // garbled or withheld, and a drop or garbage count is used up even for a request that is then
    // left unanswered.
    std::optional<Report> answer = ApplyAnswerFaults(Answer(request));
    if (const auto parsed = ParseRequest(request);
        parsed && !faults_.unanswered.empty() && parsed->text == faults_.unanswered) {
        answer.reset();
    }
    if (journal_) {
        journal_->Record(request, answer);
    }
    return answer;
}

void SimulatedInstrument::KeepJournal() {
    if (!journal_) {
        journal_ = std::make_unique<Journal>(directory_);
        for (const std::string& problem : replay_.Problems()) {
            journal_->Note(problem);
        }
    }
}

bool SimulatedInstrument::SaveState() {
    bool saved = SaveSimulatorState(directory_, state_);
    // Taken right after the save, so this program's own write is not mistaken for an edit of the
    // fault settings.
    stateFileTime_ = ModificationTime(directory_);
    if (state_.flash.Generation() != savedFlashGeneration_) {
        const bool flashSaved = SaveFlash(directory_, state_.flash);
        if (flashSaved) {
            savedFlashGeneration_ = state_.flash.Generation();
        }
        // A failed flash save leaves savedFlashGeneration_ behind and unsaved_ true, so the next
        // save tries the flash again.
        saved = saved && flashSaved;
    }
    unsaved_ = !saved;
    // Stopped whatever the result: a failed save is tried again only after the next change or from
    // KeepUnsaved.
    burstEnd_.stop();
    return saved;
}

void SimulatedInstrument::SwitchOffAndOn() {
    // The restart changes the state, so it is saved like a command's change.
    StartProgram(state_, ProgramAfterReset(state_));
    KeepWhenTheBurstEnds();
}

void SimulatedInstrument::KeepUnsaved() {
    if (unsaved_) {
        SaveState();
    }
}

void SimulatedInstrument::ReloadFaultsIfEdited() {
    const QDateTime modified = ModificationTime(directory_);
    if (modified != stateFileTime_) {
        stateFileTime_ = modified;
        faults_ = LoadFaultSettings(directory_);
    }
}

Report SimulatedInstrument::Answer(const Report& request) {
    const auto parsed = ParseRequest(request);
    if (!parsed) {
        return RefusedAnswer();
    }
    switch (parsed->requestClass) {
        case kInterfaceVersionRequest:
            return InterfaceVersionAnswer(state_.interfaceVersion);
        case kCommandRequest:
        case kQueryRequest:
            return AnswerCommand(parsed->text);
        default:
            return RefusedAnswer();
    }
}

Report SimulatedInstrument::AnswerCommand(const std::string& text) {
    // A recorded answer wins over the command set and leaves the state untouched.
    if (const std::optional<std::string> recorded = replay_.AnswerTo(text)) {
        return AnsweredText(*recorded);
    }
    const CommandOutcome outcome = commands_.Execute(state_, text);
    if (!outcome.done) {
        return RefusedAnswer();
    }
    if (outcome.changed) {
        KeepWhenTheBurstEnds();
    }
    return AcknowledgedAnswer(EchoLetters(text), outcome.value);
}

void SimulatedInstrument::SetBurstEndMs(int ms) {
    burstEndMs_ = ms;
    if (burstEnd_.isActive()) {
        // A running timer restarts with the new length, counted from now.
        burstEnd_.start(burstEndMs_);
    }
}

void SimulatedInstrument::KeepWhenTheBurstEnds() {
    unsaved_ = true;
    // Restarted on every change, so the quiet time is measured from the burst's last change.
    sinceLastChange_.start();
    // Started once per burst, not per command: the timer looks again when it fires. Without
    // an event dispatcher the port's closing and the instrument's end keep the changes.
    if (!burstEnd_.isActive() && QAbstractEventDispatcher::instance() != nullptr) {
        burstEnd_.start(burstEndMs_);
    }
}

void SimulatedInstrument::OnBurstEndTimer() {
    // With burstEndMs_ 500, the timer fires 500 ms after the burst's first change; if the last
    // change was 200 ms ago it waits 300 ms more, and it saves only after 500 ms without a change.
    const qint64 quietMs = sinceLastChange_.elapsed();
    if (quietMs < burstEndMs_) {
        burstEnd_.start(static_cast<int>(burstEndMs_ - quietMs));
    } else {
        KeepUnsaved();
    }
}

std::optional<Report> SimulatedInstrument::ApplyAnswerFaults(Report answer) {
    // Faults apply in order, one answer at a time: drops first, then garbage, then the forced
    // status.
    if (faults_.dropAnswers > 0) {
        --faults_.dropAnswers;
        return std::nullopt;
    }
    if (faults_.garbageAnswers > 0) {
        --faults_.garbageAnswers;
        return GarbageReport();
    }
    if (faults_.forcedStatus) {
        answer[kStatusByte] = *faults_.forcedStatus;
    }
    return answer;
}

Report SimulatedInstrument::GarbageReport() {
    Report report{};
    std::uniform_int_distribution<int> byte(0, 255);
    // Byte 0 stays zero; every other byte is drawn from noise_.
    for (std::size_t i = 1; i < report.size(); ++i) {
        report[i] = static_cast<std::uint8_t>(byte(noise_));
    }
    return report;
}

}  // namespace korvex
