#pragma once

#include <functional>
#include <memory>
#include <string>

#include "link/hid_port.h"

namespace korvex {

// The product string that identifies the instrument among the HID devices.
inline constexpr char kProductString[] = "KORVEX-12";

// The link to the instrument: finds it, writes reports with retries, reads answers with a
// bounded wait that keeps the GUI alive.
class HidLink {
  public:
    explicit HidLink(std::unique_ptr<HidPort> port);

    // Searches for the instrument (closing any device open before); keeps it open when found.
    bool FindDevice();

    // Drops stale input reports, then writes the report. A failed write runs a new search and
    // tries again after 500 ms, four writes in all.
    bool HidWriteReport(const Report& report);

    // Reads one answer report, waiting at most the read time-out (on the current clock) in
    // slices of 20 ms while the GUI handles its events. On failure the report is cleared.
    bool HidReadReport(Report& report);

    void CloseHid();

    // The product string of the device found last; empty before the first success.
    const std::string& ProductName() const { return productName_; }

    // 10 s in the program; the fuzzer sets 0 so that every read only looks at what is queued.
    void SetReadTimeoutMs(int timeoutMs) { readTimeoutMs_ = timeoutMs; }

    // While set, a read that waits for an answer gives up as soon as `abort` answers true
    // (asked after every slice), so Cancel is seen within one slice even when the instrument
    // is silent.
    // An empty function waits the whole time-out again.
    void SetAbortCheck(std::function<bool()> abort) { abort_ = std::move(abort); }
    // Whether the last read gave up because the abort check said so.
    bool ReadAborted() const { return readAborted_; }

    HidPort& Port() { return *port_; }

  private:
    void DrainPendingInput();

    std::unique_ptr<HidPort> port_;
    std::string productName_;
    int readTimeoutMs_ = 10000;
    std::function<bool()> abort_;
    bool readAborted_ = false;
};

}  // namespace korvex
