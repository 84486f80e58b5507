#pragma once

#include "simulator/flash_memory.h"

namespace korvex {

// The flash of a new simulated instrument: a demo plan group (a European UHF terrestrial
// line-up and a cable line-up) already programmed into sector 0, so the plans can be received
// before anything was sent, and the demo main program 2.15 in the program sectors.
const FlashMemory& DemoFlash();

}  // namespace korvex
