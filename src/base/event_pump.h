#pragma once

#include <functional>

namespace korvex {

// Lets the GUI handle pending events (repaints, the Cancel button) during a long exchange on
// the GUI thread. Does nothing without an application object.
void ProcessPendingEvents();

// Replaces what ProcessPendingEvents does, so a test can make things happen "while the user
// acts" during a wait. An empty function goes back to Qt's event processing.
void SetEventPump(std::function<void()> pump);

}  // namespace korvex
