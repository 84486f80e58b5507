#pragma once

#include "simulator/flash_memory.h"

namespace korvex {

// The flash of a new simulated instrument: a demo plan group (a European UHF terrestrial
// line-up and a cable line-up) already programmed into sector 0, so the plans can be received
// before anything was sent.
const FlashMemory& DemoFlash();

}  // namespace korvex
