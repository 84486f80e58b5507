#include "base/clock.h"

#include <chrono>
#include <thread>

namespace korvex {
namespace {

// The last stretch of a nap is waited out by yielding: a sleep may overshoot by tens of
// microseconds, which adds up over thousands of reports.
constexpr std::chrono::microseconds kYieldStretch(200);

RealClock realClock;
Clock* installedClock = nullptr;

}  // namespace

std::int64_t RealClock::NowUs() {
    const auto since = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::microseconds>(since).count();
}

void RealClock::NapUs(std::int64_t us) {
    if (us <= 0) {
        return;
    }
    const auto end = std::chrono::steady_clock::now() + std::chrono::microseconds(us);
    if (std::chrono::microseconds(us) > kYieldStretch) {
        std::this_thread::sleep_until(end - kYieldStretch);
    }
    while (std::chrono::steady_clock::now() < end) {
        std::this_thread::yield();
    }
}

Clock& CurrentClock() {
    return installedClock != nullptr ? *installedClock : realClock;
}

void SetClock(Clock* clock) {
    installedClock = clock;
}

}  // namespace korvex
