#include "transfer/transfer_kind.h"

#include "link/identification.h"

namespace korvex {

bool IsTransferKind(int kind) {
    switch (kind) {
        case kReceiveLoggerIndex:
        case kReceiveLogger:
        case kReceiveAllLoggersOneFile:
        case kReceiveAllLoggersPerFile:
        case kReceivePlan:
        case kSendGroupRunning:
        case kSendGroupBoot:
        case kSendGroupLoader:
        case kSendLoader:
        case kUpgradeFirmware:
            return true;
        default:
            return false;
    }
}

int SendGroupKindFor(int deviceState) {
    switch (deviceState) {
        case kMainProgram:
            return kSendGroupRunning;
        case kBootProgram:
            return kSendGroupBoot;
        case kLoaderProgram:
            return kSendGroupLoader;
        default:
            return 0;
    }
}

CancelRule CancelRuleOf(int kind) {
    switch (kind) {
        case kReceiveLoggerIndex:
        case kReceiveLogger:
        case kReceiveAllLoggersOneFile:
        case kReceiveAllLoggersPerFile:
        case kReceivePlan:
        case kSendLoader:
            return CancelRule::Always;
        case kSendGroupRunning:
        case kUpgradeFirmware:
            return CancelRule::WhileCancellable;
        default:
            return CancelRule::Never;
    }
}

}  // namespace korvex
