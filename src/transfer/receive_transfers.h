#pragma once

#include <QString>

#include "transfer/transfer_context.h"

namespace korvex {

class CommandLink;

// Kind 43: plan `planIndex` of the instrument into the plan file `path`. 0; -18 when the file
// cannot be created; -96 when a query fails or a channel answer is empty; -98 after Cancel;
// -93 when the file could not be written whole. The file appears only when the whole plan
// arrived: a cancelled or failed receive leaves no plan file behind (nor changes one there).
int ReceivePlan(TransferContext& context, CommandLink& link, const QString& path, int planIndex);

// Each logger receive returns 0; -18 when its file cannot be created (nothing is sent then);
// -96 when a query goes unanswered (a measurement or a channel record after five attempts);
// -98 after Cancel; -93 when a file could not be written whole. A file appears only when
// everything it holds arrived: a cancelled or failed receive leaves no file behind (an older
// file of that name stays as it was).

// Kind 38: the 55 index entries into the index file `path`.
int ReceiveLoggerIndex(TransferContext& context, CommandLink& link, const QString& path);

// Kind 39: logger `logger` into the logger file `path`.
int ReceiveLogger(TransferContext& context, CommandLink& link, const QString& path, int logger);

// Kind 40: every stored logger, one after another, into the one file `path`.
int ReceiveAllLoggersOneFile(TransferContext& context, CommandLink& link, const QString& path);

// Kind 41: every stored logger into its own file "tempNN.log" (NN its number) in `folder`
// (created when missing; the driver gives the temporary work folder unless told another). A
// logger's file appears when that logger arrived whole: after a failure the files of the
// loggers received before it are complete, and the failed logger and those after it have no
// file from this receive.
int ReceiveAllLoggersPerFile(TransferContext& context, CommandLink& link, const QString& folder);

}  // namespace korvex
