/*
 * Gives each transfer phase a short lower-case phrase that reads after "while" in the trace's end
 * line, e.g. "stopped with code ... while sending the loader".
 */
#include "transfer/transfer_phase.h"

namespace korvex {

std::string_view PhaseText(TransferPhase phase) {
    switch (phase) {
        // The phrase for a run that has not entered any phase yet, since every run starts at
        // NotStarted.
        case TransferPhase::NotStarted:
            return "getting ready";
        case TransferPhase::CheckingFiles:
            return "checking the files to send";
        case TransferPhase::EnteringBootProgram:
            return "restarting the instrument into its boot program";
        case TransferPhase::SendingLoader:
            return "sending the loader";
        case TransferPhase::StartingLoader:
            return "starting the loader";
        case TransferPhase::ReadingMark:
            return "reading the programming mark";
        case TransferPhase::Erasing:
            return "erasing the flash memory";
        case TransferPhase::SendingPlanGroup:
            return "writing the plan group";
        case TransferPhase::SendingFirmware:
            return "writing the firmware";
        case TransferPhase::StartingMainProgram:
            return "starting the main program";
        case TransferPhase::ClearingMarks:
            return "clearing the marks";
        case TransferPhase::Receiving:
            return "receiving";
    }
    // Reached only for a value outside the enumerators, such as one cast from an integer; the
    // trace then gets an empty phrase.
    return {};
}

}  // namespace korvex
