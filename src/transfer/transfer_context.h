#pragma once

#include <string_view>

#include "base/error_table.h"
#include "transfer/transfer_phase.h"

namespace korvex {

// What a running transfer shares with whoever shows it: the running code, the phase, the
// progress bars, the caption and the one-line progress text. The transfer window implements
// it with its widgets, the command-line tool with a progress line on standard error, the tests
// with a recorder. Texts are UTF-8 (a path may hold any character).
class TransferContext {
  public:
    virtual ~TransferContext() = default;

    // The running error code: set to 0 when a transfer starts; loops stop as soon as it is
    // not 0; Cancel writes -98 into it.
    int code = 0;

    TransferPhase Phase() const { return phase_; }
    // The transfer moves into `phase`: the trace file records it and PhaseEntered tells
    // whoever shows the transfer.
    void EnterPhase(TransferPhase phase);
    // Cancel acted while a file streamed in a phase where the instrument must not be left in
    // the middle of loading: the streaming resets it ("*RS") and stops.
    bool ResetRequested() const { return resetRequested_; }

    virtual void SetCaption(std::string_view caption) = 0;
    // The one line under the caption: the file being sent, the sector being erased...
    virtual void SetProgressText(std::string_view text) = 0;
    // The main bar: its range, its position, and one step forward.
    virtual void SetProgressRange(int minimum, int maximum) = 0;
    virtual void SetProgressPosition(int position) = 0;
    virtual void StepProgress() = 0;
    // The second bar, shown only while every logger is received: one step per logger. Shown
    // by whoever has room for it; the others follow the main bar only.
    virtual void ShowLoggerProgress(int /*maximum*/) {}
    virtual void StepLoggerProgress() {}
    // A new phase began (the window enables Cancel only where it acts).
    virtual void PhaseEntered(TransferPhase /*phase*/) {}

  private:
    // Only the driver starts a run and decides what Cancel does.
    friend class TransferDriver;
    TransferPhase phase_ = TransferPhase::NotStarted;
    bool resetRequested_ = false;
};

// A step's failure becomes the transfer's one code, unless an earlier failure or Cancel's
// -98 is already there.
inline void KeepFirstFailure(TransferContext& context, int result) {
    if (result < 0 && context.code == 0) {
        context.code = result;
    }
}

// A query got no answer: the running code becomes -96, unless Cancel cut the query short
// and its -98 stays.
inline void FailQuery(TransferContext& context) {
    KeepFirstFailure(context, err::kCommunication);
}

// Whether the next step may run: the last one succeeded and nothing stopped the transfer.
inline bool StillGoing(const TransferContext& context, int result) {
    return result >= 0 && context.code == 0;
}

// The transfer's end in the trace file: "done", or its code and the phase it stopped in.
void TraceEnd(const TransferContext& context);

// "Waiting for the instrument to restart..." while the instrument restarts (after "*BO",
// "*RU", "*IN1"), for the `seconds` its programs need.
void WaitForRestart(TransferContext& context, double seconds);

}  // namespace korvex
