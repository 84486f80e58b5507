#pragma once

namespace korvex {

// Every wait of the program is multiplied by this scale: 1.0 in the program, 0 in tests so a
// firmware upgrade with its 5-second pauses runs in milliseconds.
void SetTimeScale(double scale);
double TimeScale();

// Waits at least `seconds` (times the time scale) while the GUI keeps handling events.
void WaitSeconds(double seconds);

}  // namespace korvex
