/*
 * Puts a test's clock, error display, restart handler and prompts in place for the object's
 * lifetime. The destructor takes them out in reverse order.
 */
#include "support/installed_seams.h"

#include <utility>

namespace korvex::test {

InstalledSeams::InstalledSeams(Clock& clock, RecordingDisplay& display, RestartHandler restart,
                               Prompts* prompts) {
    SetClock(&clock);
    // Emptied before installing, so a test sees only its own messages.
    display.Clear();
    SetErrorDisplay(&display);
    SetRestartHandler(std::move(restart));
    SetPrompts(prompts);
}

InstalledSeams::~InstalledSeams() {
    SetPrompts(nullptr);
    SetRestartHandler(nullptr);
    SetErrorDisplay(nullptr);
    SetClock(nullptr);
}

}  // namespace korvex::test
