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
    // Milliseconds since an arbitrary start; never goes back.
    virtual std::int64_t NowMs() = 0;
    // Lets up to `ms` milliseconds pass: a real nap, or virtual time moving on.
    virtual void Nap(int ms) = 0;
};

// Steady real time; naps sleep the thread.
class RealClock : public Clock {
  public:
    std::int64_t NowMs() override;
    void Nap(int ms) override;
};

// Time that moves only when someone naps or advances it.
class VirtualClock : public Clock {
  public:
    std::int64_t NowMs() override { return now_; }
    void Nap(int ms) override { Advance(ms); }
    void Advance(int ms) { now_ += ms > 0 ? ms : 0; }

  private:
    std::int64_t now_ = 0;
};

// The installed clock; the real one unless a test installed another.
Clock& CurrentClock();
// Installs `clock` (not owned); nullptr goes back to real time.
void SetClock(Clock* clock);

}  // namespace korvex
