#pragma once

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

// When Cancel acts: at any time (receives, the loader alone), only while a cancellable phase
// streams (a group sent to a running instrument, the upgrade), or never (a group sent to an
// instrument in its boot program or loader, which must not be left half programmed).
enum class CancelRule { Always, WhileCancellable, Never };
CancelRule CancelRuleOf(int kind);

}  // namespace korvex
