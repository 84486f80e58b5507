#pragma once

#include <functional>

#include "base/show_error.h"

namespace korvex {

// The handler ShowError calls for a communication error: asks the user (true for "Proceed"),
// and on "Proceed" runs a new connection attempt and reports the failure as dealt with.
RestartHandler MakeRestartHandler(std::function<bool()> askRestart, std::function<void()> connect);

}  // namespace korvex
