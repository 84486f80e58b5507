#pragma once

#include <cstdint>

namespace korvex {

// Every duration the program waits for or bounds (read time-outs and their slices, the pause
// before a new write, WaitSeconds, the transfer window's start delay) is measured on this
// clock: real time in the program, virtual time in tests, so a test of a 10 s time-out or of
// an upgrade's waits takes no real time.
class Clock {
  public:
    virtual ~Clock() = default;
    // Microseconds since an arbitrary start; never goes back.
    virtual std::int64_t NowUs() = 0;
    // Lets `us` microseconds pass: a real nap, or virtual time moving on.
    virtual void NapUs(std::int64_t us) = 0;

    std::int64_t NowMs() { return NowUs() / 1000; }
    void Nap(int ms) { NapUs(std::int64_t{ms} * 1000); }
};

// Steady real time; naps sleep the thread and end on time to a few microseconds, so a
// simulated latency of a millisecond is what it says.
class RealClock : public Clock {
  public:
    std::int64_t NowUs() override;
    void NapUs(std::int64_t us) override;
};

// Time that moves only when someone naps or advances it.
class VirtualClock : public Clock {
  public:
    std::int64_t NowUs() override { return nowUs_; }
    void NapUs(std::int64_t us) override { nowUs_ += us > 0 ? us : 0; }
    void Advance(int ms) { Nap(ms); }

  private:
    std::int64_t nowUs_ = 0;
};

// The installed clock; the real one unless a test installed another.
Clock& CurrentClock();
// Installs `clock` (not owned); nullptr goes back to real time.
void SetClock(Clock* clock);

}  // namespace korvex
