#pragma once

namespace korvex {

// Every wait of the program is multiplied by this scale: 1.0 in the program, 0 in the
// benchmarks so a transfer with its 5-second pauses is measured without them.
void SetTimeScale(double scale);
double TimeScale();

// Waits at least `seconds` (times the time scale) on the current clock while the GUI keeps
// handling events.
void WaitSeconds(double seconds);

}  // namespace korvex
