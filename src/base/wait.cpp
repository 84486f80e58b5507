#include "base/wait.h"

#include <algorithm>
#include <cstdint>

#include "base/clock.h"
#include "base/event_pump.h"

namespace korvex {
namespace {

// Short naps keep the window responsive without spinning a core.
constexpr std::int64_t kNapMs = 10;
// Far beyond any wait of the program; keeps a wild argument from overflowing.
constexpr double kLongestWaitMs = 24.0 * 3600.0 * 1000.0;

double timeScale = 1.0;

}  // namespace

void SetTimeScale(double scale) {
    timeScale = std::max(0.0, scale);
}

double TimeScale() {
    return timeScale;
}

void WaitSeconds(double seconds) {
    const double ms = seconds * timeScale * 1000.0;
    // Written so that NaN counts as no wait at all.
    const auto totalMs = static_cast<std::int64_t>(ms > 0 ? std::min(ms, kLongestWaitMs) : 0.0);
    Clock& clock = CurrentClock();
    const std::int64_t end = clock.NowMs() + totalMs;
    ProcessPendingEvents();
    for (std::int64_t now = clock.NowMs(); now < end; now = clock.NowMs()) {
        clock.Nap(static_cast<int>(std::min(kNapMs, end - now)));
        ProcessPendingEvents();
    }
}

}  // namespace korvex
