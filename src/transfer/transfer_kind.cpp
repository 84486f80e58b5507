/*
 * Classifies transfer kinds: which numbers are accepted, which send-group kind fits the program
 * the instrument runs, the window caption, and what Cancel does in each phase. When Cancel does
 * nothing, it also gives the reason to show. CancelEffectOf rests on two private tests, IsReceive
 * and IsStreamOf. WhyCancelWaits asks CancelEffectOf first, so a reason appears only where Cancel
 * is inert.
 */
#include "transfer/transfer_kind.h"

#include "link/identification.h"

namespace korvex {
namespace {

// The five receive kinds, each of which Cancel may stop in any phase.
bool IsReceive(int kind) {
    switch (kind) {
        case kReceiveLoggerIndex:
        case kReceiveLogger:
        case kReceiveAllLoggersOneFile:
        case kReceiveAllLoggersPerFile:
        case kReceivePlan:
            return true;
        default:
            return false;
    }
}

// Phases in which a file streams to the instrument, so a cut must reset it. For kind 116 this is
// only the loader, for 273 the loader or the firmware, and no phase for any other kind.
bool IsStreamOf(int kind, TransferPhase phase) {
    switch (kind) {
        case kSendGroupRunning:
            return phase == TransferPhase::SendingLoader;
        case kUpgradeFirmware:
            return phase == TransferPhase::SendingLoader || phase == TransferPhase::SendingFirmware;
        default:
            return false;
    }
}

}  // namespace

// Send kinds are listed here; any other number is accepted only if IsReceive takes it.
bool IsTransferKind(int kind) {
    switch (kind) {
        case kSendGroupRunning:
        case kSendGroupBoot:
        case kSendGroupLoader:
        case kSendLoader:
        case kUpgradeFirmware:
            return true;
        default:
            return IsReceive(kind);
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
            // 0 is no transfer kind, so passing it to Start makes Start refuse it.
            return 0;
    }
}

std::string TransferCaption(int kind, int value) {
    switch (kind) {
        case kReceiveLoggerIndex:
            return "Receiving Datalogger Index...";
        case kReceiveLogger:
            return "Receiving Datalogger  : " + std::to_string(value);
        case kReceiveAllLoggersOneFile:
        case kReceiveAllLoggersPerFile:
            return "Receiving All Datalogger";
        case kReceivePlan:
            return "Receiving Channel Plan...";
        case kSendGroupRunning:
        case kSendGroupBoot:
        case kSendGroupLoader:
            return "Sending Channel Plan Group...";
        case kSendLoader:
            return "Sending Loader File...";
        case kUpgradeFirmware:
            return "Upgrade Firmware...";
        default:
            return {};
    }
}

CancelEffect CancelEffectOf(int kind, TransferPhase phase) {
    // Example: kind 120 in SendingLoader gives Stop, while kind 117 in that phase gives None,
    // since IsStreamOf covers only 116 and 273.
    if (IsReceive(kind) || kind == kSendLoader) {
        return CancelEffect::Stop;
    }
    return IsStreamOf(kind, phase) ? CancelEffect::StopAndReset : CancelEffect::None;
}

std::string_view WhyCancelWaits(int kind, TransferPhase phase) {
    if (CancelEffectOf(kind, phase) != CancelEffect::None) {
        return {};
    }
    // Boot and loader group sends never stop, so they give the same reason in every phase.
    if (kind == kSendGroupBoot || kind == kSendGroupLoader) {
        return "The instrument is finishing a plan group it was left in the middle of: it must "
               "not be left half programmed.";
    }
    switch (phase) {
        case TransferPhase::Erasing:
            return "The instrument is erasing its flash memory: that cannot be stopped halfway.";
        case TransferPhase::SendingPlanGroup:
            return "The plan group is being written: stopping now would leave the instrument "
                   "half programmed.";
        // Nothing is said for these phases, although Cancel still does nothing in them.
        case TransferPhase::CheckingFiles:
        case TransferPhase::NotStarted:
            return {};
        default:
            return "The instrument is restarting or finishing a step: wait for it.";
    }
}

}  // namespace korvex
