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

}  // namespace korvex
