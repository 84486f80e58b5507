#pragma once

#include <cstdint>
#include <deque>

#include "link/hid_port.h"
#include "simulator/simulated_instrument.h"

namespace korvex {

// The HID port of the simulated instrument: the program talks to it exactly as to a real
// one, so nothing in the program's logic knows it is simulated.
class SimulatedPort : public HidPort {
  public:
    explicit SimulatedPort(const QString& directory) : device_(directory) {}

    bool Open(const std::string& product) override;
    bool IsOpen() const override { return open_; }
    bool Write(const Report& report) override;
    ReadStatus Read(Report& report, int timeoutMs) override;
    void Close() override;

    // The instrument behind the port, for tests that look at its memory or set its faults.
    SimulatedInstrument& Device() { return device_; }

  private:
    struct PendingAnswer {
        Report report;
        std::int64_t readyAtUs;  // on the program's clock
    };

    bool Reachable() const { return open_ && device_.Faults().attached; }

    SimulatedInstrument device_;
    std::deque<PendingAnswer> answers_;
    bool open_ = false;
};

}  // namespace korvex
