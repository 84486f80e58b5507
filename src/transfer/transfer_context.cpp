/*
 * Shared steps of a transfer context: each phase change is stored, traced and announced, the end
 * is traced, and a restart wait shows its text before it blocks.
 */
#include "transfer/transfer_context.h"

#include <string>

#include "base/wait.h"
#include "link/link_trace.h"

namespace korvex {

void TransferContext::EnterPhase(TransferPhase phase) {
    // Stored first, so that PhaseEntered and Phase() already see the new phase.
    phase_ = phase;
    TraceLine(PhaseText(phase));
    PhaseEntered(phase);
}

void TraceEnd(const TransferContext& context) {
    if (context.code == 0) {
        TraceLine("done");
    } else {
        TraceLine("stopped with code " + std::to_string(context.code) + " while " +
                  std::string(PhaseText(context.Phase())));
    }
}

void WaitForRestart(TransferContext& context, double seconds) {
    context.SetProgressText("Waiting for the instrument to restart...");
    WaitSeconds(seconds);
}

}  // namespace korvex
