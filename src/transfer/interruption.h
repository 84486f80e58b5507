#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "transfer/transfer_phase.h"

namespace korvex {

class CommandLink;

// After a plan-group send, a loader send or an upgrade that stopped part way (cable pulled,
// power lost, Cancel): what the instrument was left in and what to do, read from its state
// (identified again) and, in its loader, its programming mark. For example "The instrument was
// left in its loader while a plan group was being programmed: press Transmit again to finish."
// `again` is the front end's way to start over ("press Transmit again", "run send-group
// again"). Nothing when the transfer ended well, refused the instrument's state itself (-95),
// or stopped before it sent anything.
std::optional<std::string> DescribeInterruption(CommandLink& link, int kind, int code,
                                                TransferPhase phase, std::string_view again);

}  // namespace korvex
