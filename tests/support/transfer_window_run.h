#pragma once

#include <QString>
#include <functional>

#include "base/clock.h"
#include "base/event_pump.h"
#include "transfer/ui/transmit_window.h"

namespace korvex::test {

// Runs a transfer window without a modal loop, as its timer does once the start delay has
// passed on `clock`, and returns its modal result. `begins` is called as each transfer begins,
// the window then telling its kind and file: before the start for a single transfer (so it may
// press Cancel before anything is sent), during the run for each transfer of a job. The event
// pump is taken out afterwards.
inline int RunTransferWindowAt(TTransmit& window, VirtualClock& clock,
                               const std::function<void()>& begins) {
    QString seen;
    const auto beginning = [&] {
        if (window.Kind() >= 0 && window.Text() != seen) {
            seen = window.Text();
            begins();
        }
    };
    beginning();
    SetEventPump(beginning);
    clock.Advance(TTransmit::kStartDelayMs);
    window.Timer1Timer();
    SetEventPump({});
    return window.result();
}

}  // namespace korvex::test
