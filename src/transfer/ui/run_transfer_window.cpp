#include "transfer/ui/run_transfer_window.h"

#include "base/show_error.h"
#include "transfer/ui/transmit_window.h"

namespace korvex {

int ExecModally(QDialog& dialog) {
    return dialog.exec();
}

TransferOutcome RunTransferWindow(QWidget* parent, CommandLink& link, const WorkDirectories& dirs,
                                  int kind, const QString& path, int value,
                                  const ShowModally& show) {
    HeldMessages held;
    TransferOutcome outcome;
    {
        TTransmit window(link, dirs, parent);
        window.StartWithValue(kind, path, value);
        outcome.modalResult = show(window);
        outcome.transferResult = window.TransferResult();
    }
    held.Release(outcome.modalResult == kTransferSucceeded ? 0 : outcome.transferResult);
    return outcome;
}

}  // namespace korvex
