#include "base/clock.h"

#include <chrono>
#include <thread>

namespace korvex {
namespace {

RealClock realClock;
Clock* installedClock = nullptr;

}  // namespace

std::int64_t RealClock::NowMs() {
    const auto since = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::milliseconds>(since).count();
}

void RealClock::Nap(int ms) {
    if (ms > 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    }
}

Clock& CurrentClock() {
    return installedClock != nullptr ? *installedClock : realClock;
}

void SetClock(Clock* clock) {
    installedClock = clock;
}

}  // namespace korvex
