#pragma once

#include <string>
#include <vector>

#include "link/hid_port.h"

namespace korvex::test {

// The cable between the program and an instrument's port: it keeps every command written and
// can be pulled just before a given command goes out, as a technician's foot would.
class PullableCable : public HidPort {
  public:
    explicit PullableCable(HidPort& port) : port_(port) {}

    bool Open(const std::string& product) override;
    bool IsOpen() const override { return port_.IsOpen(); }
    bool Write(const Report& report) override;
    ReadStatus Read(Report& report, int timeoutMs) override;
    void Close() override { port_.Close(); }

    // The cable goes just before the first command that starts with `prefix`.
    void PullBefore(const std::string& prefix) { pullBefore_ = prefix; }
    void PlugIn() {
        pulled_ = false;
        pullBefore_.clear();
    }
    // Whether a command that starts with `prefix` reached the instrument.
    bool Sent(const std::string& prefix) const;

    std::vector<std::string> commands;  // every command that reached the instrument

  private:
    HidPort& port_;
    std::string pullBefore_;
    bool pulled_ = false;
};

}  // namespace korvex::test
