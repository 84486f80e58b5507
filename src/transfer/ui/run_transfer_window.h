#pragma once

#include <QString>
#include <functional>
#include <string>

#include "base/settings.h"
#include "transfer/transfer_job.h"

class QDialog;
class QWidget;

namespace korvex {

class CommandLink;

// How a window shows a modal child and gets its result: exec() in the program; tests put
// something in its place that does what the user would, without a modal loop.
using ShowModally = std::function<int(QDialog&)>;
int ExecModally(QDialog& dialog);

struct TransferOutcome {
    int modalResult = 0;     // 1 success, 2 failure
    int transferResult = 0;  // the transfer's code
};

// Runs one transfer in a transfer window shown modally over `parent`. The link's messages are
// held while it runs; after the window closed each distinct one is shown once, then the
// transfer's own code (for a failure) unless it was among them, so the caller shows nothing
// more about the transfer. A plan-group send, a loader send or an upgrade cut part way then
// also says what the instrument was left in and what to do (DescribeInterruption).
TransferOutcome RunTransferWindow(QWidget* parent, CommandLink& link, const WorkDirectories& dirs,
                                  const TransferRequest& request,
                                  const ShowModally& show = ExecModally);
TransferOutcome RunTransferWindow(QWidget* parent, CommandLink& link, const WorkDirectories& dirs,
                                  int kind, const QString& path, int value = 0,
                                  const ShowModally& show = ExecModally);

// Runs a job of several transfers in one transfer window captioned `caption`, its messages
// held and shown as RunTransferWindow does, then the job's code unless it was among them.
TransferOutcome RunTransferJob(QWidget* parent, CommandLink& link, const WorkDirectories& dirs,
                               const std::string& caption, TransferJobSteps steps,
                               const ShowModally& show = ExecModally);

}  // namespace korvex
