#include "transfer/ui/run_transfer_window.h"

#include <optional>

#include "base/prompts.h"
#include "base/show_error.h"
#include "transfer/interruption.h"
#include "transfer/transfer_kind.h"
#include "transfer/ui/transmit_window.h"

namespace korvex {
namespace {

// How the technician starts a cut send or upgrade over: the button of its window.
std::string_view StartOverText(int kind) {
    return kind == kUpgradeFirmware || kind == kSendLoader ? "press Upgrade again"
                                                           : "press Transmit again";
}

// Runs the window with the link's messages held; shows them once it has closed, then what a
// cut send or upgrade left the instrument in.
TransferOutcome RunHeld(TTransmit& window, CommandLink& link, const ShowModally& show) {
    HeldMessages held;
    TransferOutcome outcome;
    outcome.modalResult = show(window);
    outcome.transferResult = window.TransferResult();
    const int failure = outcome.modalResult == kTransferSucceeded ? 0 : outcome.transferResult;
    // Asked while the messages are still held: an instrument that is gone for good must not
    // bring up the offer to reconnect a second time.
    const std::optional<std::string> advice = DescribeInterruption(
        link, window.Kind(), failure, window.Phase(), StartOverText(window.Kind()));
    held.Release(failure);
    if (advice) {
        UserPrompts().MessageBox("Message", *advice, MessageIcon::Information);
    }
    return outcome;
}

}  // namespace

int ExecModally(QDialog& dialog) {
    return dialog.exec();
}

TransferOutcome RunTransferWindow(QWidget* parent, CommandLink& link, const WorkDirectories& dirs,
                                  const TransferRequest& request, const ShowModally& show) {
    TTransmit window(link, dirs, parent);
    window.SetDeleteChannels(request.deleteChannels);
    window.StartWithValue(request.kind, request.path, request.value);
    return RunHeld(window, link, show);
}

TransferOutcome RunTransferWindow(QWidget* parent, CommandLink& link, const WorkDirectories& dirs,
                                  int kind, const QString& path, int value,
                                  const ShowModally& show) {
    return RunTransferWindow(parent, link, dirs, TransferRequest{kind, path, value, false}, show);
}

TransferOutcome RunTransferJob(QWidget* parent, CommandLink& link, const WorkDirectories& dirs,
                               const std::string& caption, TransferJobSteps steps,
                               const ShowModally& show) {
    TTransmit window(link, dirs, parent);
    window.StartJob(caption, std::move(steps));
    return RunHeld(window, link, show);
}

}  // namespace korvex
