#pragma once

#include <string_view>

namespace korvex {

// What a running transfer is doing to the instrument. Each transfer steps through its phases
// (TransferContext::EnterPhase); the driver starts every run at NotStarted and decides from the
// kind and the phase what Cancel does; the trace file records each phase; the transfer window
// enables Cancel only where it acts; the message after a cut plan-group send or upgrade names
// the phase it was cut in.
enum class TransferPhase {
    NotStarted,
    CheckingFiles,        // the files to stream, before anything is sent
    EnteringBootProgram,  // service access, the mark, "*BO" and the wait for the restart
    SendingLoader,
    StartingLoader,  // "*RU" and the wait for the loader
    ReadingMark,     // whether a plan group was being programmed
    Erasing,
    SendingPlanGroup,
    SendingFirmware,
    StartingMainProgram,  // "*IN1" and the wait for the main program
    ClearingMarks,
    Receiving,
};

// What the instrument is going through, e.g. "sending the loader": for the trace and messages.
std::string_view PhaseText(TransferPhase phase);

}  // namespace korvex
