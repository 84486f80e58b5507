#include "transfer/ui/run_transfer_window.h"

#include "base/show_error.h"
#include "transfer/ui/transmit_window.h"

namespace korvex {

int ExecModally(QDialog& dialog) {
    return dialog.exec();
}

TransferOutcome RunTransferWindow(QWidget* parent, CommandLink& link, const WorkDirectories& dirs,
                                  const TransferRequest& request, const ShowModally& show) {
    HeldMessages held;
    TransferOutcome outcome;
    {
        TTransmit window(link, dirs, parent);
        window.SetDeleteChannels(request.deleteChannels);
        window.StartWithValue(request.kind, request.path, request.value);
        outcome.modalResult = show(window);
        outcome.transferResult = window.TransferResult();
    }
    held.Release(outcome.modalResult == kTransferSucceeded ? 0 : outcome.transferResult);
    return outcome;
}

TransferOutcome RunTransferWindow(QWidget* parent, CommandLink& link, const WorkDirectories& dirs,
                                  int kind, const QString& path, int value,
                                  const ShowModally& show) {
    return RunTransferWindow(parent, link, dirs, TransferRequest{kind, path, value, false}, show);
}

}  // namespace korvex
