#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace korvex {

// One HID report: byte 0 is the report number (always 0), bytes 1..64 the data.
constexpr std::size_t kReportSize = 65;
using Report = std::array<std::uint8_t, kReportSize>;

enum class ReadStatus { Received, TimedOut, Failed };

// A way to reach the instrument: real USB HID devices or the simulated instrument.
class HidPort {
  public:
    virtual ~HidPort() = default;

    // Closes any open device, then opens the first device whose product string equals
    // `product` exactly. False when there is none.
    virtual bool Open(const std::string& product) = 0;
    virtual bool IsOpen() const = 0;

    // Writes the 65 bytes of one output report; false when the device is gone.
    virtual bool Write(const Report& report) = 0;

    // Waits at most `timeoutMs` (0: only what is already queued) for one input report and
    // stores it with byte 0 = 0 and the 64 data bytes at 1..64.
    virtual ReadStatus Read(Report& report, int timeoutMs) = 0;

    virtual void Close() = 0;
};

}  // namespace korvex
