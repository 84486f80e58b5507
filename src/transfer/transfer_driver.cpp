/*
 * Runs one transfer kind against a context and a link. Start or StartWithValue stores the kind,
 * text and value. Tick then resets the context's phase and reset flag, runs the matching receive,
 * send or upgrade function once with abortable reads, and turns its result into a modal result.
 * Cancel either ends a transfer that has not run yet with kUserBreak, or during the run writes
 * kUserBreak into the context's code as CancelEffectOf allows. busy_ and finished_ tell these
 * cases apart.
 */
#include "transfer/transfer_driver.h"

#include "base/error_table.h"
#include "base/event_pump.h"
#include "base/file_utils.h"
#include "link/command_link.h"
#include "transfer/receive_transfers.h"
#include "transfer/send_transfers.h"
#include "transfer/transfer_kind.h"
#include "transfer/upgrade_firmware.h"

namespace korvex {
namespace {

// While a transfer runs, a read waiting for an answer gives up as soon as Cancel has acted,
// instead of holding the window for the whole time-out.
class AbortReadsOnCancel {
  public:
    AbortReadsOnCancel(HidLink& link, const TransferContext& context) : link_(link) {
        // The check holds the context by reference, so it must not outlive it. Any non-zero code
        // makes a waiting read give up, not only Cancel's.
        link_.SetAbortCheck([&context] { return context.code != 0; });
    }
    // Cleared on destruction, so the link keeps no check pointing at this run once Tick leaves its
    // block.
    ~AbortReadsOnCancel() { link_.SetAbortCheck({}); }
    AbortReadsOnCancel(const AbortReadsOnCancel&) = delete;
    AbortReadsOnCancel& operator=(const AbortReadsOnCancel&) = delete;

  private:
    HidLink& link_;
};

}  // namespace

TransferDriver::TransferDriver(TransferContext& context, CommandLink& link, WorkDirectories dirs)
    : context_(context), link_(link), dirs_(std::move(dirs)) {}

bool TransferDriver::Start(int kind, const QString& text) {
    if (!IsTransferKind(kind)) {
        return false;
    }
    kind_ = kind;
    text_ = text;
    return true;
}

int TransferDriver::StartWithValue(int kind, const QString& text, int value) {
    value_ = value;
    Start(kind, text);
    return 0;
}

int TransferDriver::Tick() {
    // A refused kind (kind_ still -1) or an early Cancel (finished_ already true) skips the run.
    // Either way the driver counts as finished afterwards.
    if (!finished_ && kind_ >= 0) {
        busy_ = true;
        // Each run starts at NotStarted with no reset pending, so a Cancel before the first
        // EnterPhase is judged by that phase.
        context_.phase_ = TransferPhase::NotStarted;
        context_.resetRequested_ = false;
        {
            const AbortReadsOnCancel abortReads(link_.Link(), context_);
            result_ = RunKind();
        }
        busy_ = false;
    }
    finished_ = true;
    return result_ == 0 && kind_ >= 0 ? kTransferSucceeded : kTransferFailed;
}

void TransferDriver::Cancel() {
    if (finished_) {
        return;
    }
    if (!busy_) {
        // Pressed before the transfer started: it never starts, and nothing is sent.
        result_ = err::kUserBreak;
        finished_ = true;
        return;
    }
    const CancelEffect effect = CancelEffectOf(kind_, context_.Phase());
    if (effect == CancelEffect::None) {
        return;
    }
    context_.resetRequested_ = effect == CancelEffect::StopAndReset;
    context_.code = err::kUserBreak;
    context_.SetProgressPosition(0);
    ProcessPendingEvents();
}

int TransferDriver::RunKind() {
    switch (kind_) {
        case kReceiveLoggerIndex:
            return ReceiveLoggerIndex(context_, link_, text_);
        case kReceiveLogger:
            return ReceiveLogger(context_, link_, text_, value_);
        case kReceiveAllLoggersOneFile:
            return ReceiveAllLoggersOneFile(context_, link_, text_);
        case kReceiveAllLoggersPerFile:
            return ReceiveAllLoggersPerFile(
                context_, link_,
                loggerFolder_.isEmpty() ? WorkPath(dirs_, kTempWork) : loggerFolder_);
        case kReceivePlan:
            return ReceivePlan(context_, link_, text_, value_);
        case kSendGroupRunning:
        case kSendGroupBoot:
        case kSendGroupLoader:
            return SendGroup(context_, link_, dirs_, text_, kind_);
        case kSendLoader:
            return SendLoader(context_, link_, dirs_);
        case kUpgradeFirmware:
            return UpgradeFirmware(context_, link_, dirs_, text_, deleteChannels_);
        default:
            return 0;
    }
}

}  // namespace korvex
