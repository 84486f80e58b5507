#pragma once

#include <functional>

namespace korvex {

class Identification;

// The program an upgrade starts from, given the device state found first. An instrument that
// runs its boot program only gets the loader (`sendLoader`, true when it arrived), then the
// 4 s the loader needs to start, and is asked again. 0 when the loader did not arrive;
// otherwise the device state then (113 and 114 can be upgraded; anything else is a failure).
int StateAfterLoader(int firstState, Identification& identification,
                     const std::function<bool()>& sendLoader);

}  // namespace korvex
