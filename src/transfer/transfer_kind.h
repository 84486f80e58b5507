#pragma once

#include <string>
#include <string_view>

#include "transfer/transfer_phase.h"

namespace korvex {

// What a transfer window does; the numbers are what callers pass.
enum TransferKind {
    kReceiveLoggerIndex = 38,
    kReceiveLogger = 39,
    kReceiveAllLoggersOneFile = 40,
    kReceiveAllLoggersPerFile = 41,
    kReceivePlan = 43,
    kSendGroupRunning = 116,
    kSendGroupBoot = 117,
    kSendGroupLoader = 118,
    kSendLoader = 120,
    kUpgradeFirmware = 273,
};

bool IsTransferKind(int kind);

// The send-group kind for the program the instrument runs (device states 114 main program,
// 112 boot program, 113 loader); 0 for any other state.
int SendGroupKindFor(int deviceState);

// The window's caption for the kind: "Receiving Datalogger  : 7" for logger 7 (kind 39),
// "Sending Channel Plan Group..." for kinds 116 to 118...; empty for an unknown kind.
std::string TransferCaption(int kind, int value);

// What Cancel does in a phase of a transfer of a kind: nothing, stop the transfer at its next
// step, or stop it and reset the instrument, which must not stay in the middle of loading.
enum class CancelEffect { None, Stop, StopAndReset };

// Receives and the loader alone stop at any time. A group sent to a running instrument stops
// (and resets it) only while its loader streams, the upgrade while its loader or its firmware
// streams. A group sent to an instrument in its boot program or loader runs to its end, so the
// instrument is never left half programmed.
CancelEffect CancelEffectOf(int kind, TransferPhase phase);

// Why Cancel does nothing in that phase, for the transfer window; empty where it acts.
std::string_view WhyCancelWaits(int kind, TransferPhase phase);

}  // namespace korvex
