#pragma once

#include <memory>

#include "link/hid_port.h"

namespace korvex {

// The port to real instruments, through hidapi.
std::unique_ptr<HidPort> MakeHidapiPort();

}  // namespace korvex
