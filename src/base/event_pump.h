#pragma once

namespace korvex {

// Lets the GUI handle pending events (repaints, the Cancel button) during a long exchange on
// the GUI thread. Does nothing without an application object.
void ProcessPendingEvents();

}  // namespace korvex
