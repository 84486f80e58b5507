#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "link/hid_port.h"

namespace korvex::test {

// An instrument that answers the identity queries the way a KORVEX-12/COFDM does, or no
// instrument at all.
class IdentityPort : public HidPort {
  public:
    struct State {
        bool attached = true;
        bool writesFail = false;
        std::string modelAnswer = "MHKORVEX-12/COFDM";  // after the ACK and "*"
        std::string serialNumber = "004711";
        std::vector<std::string> commands;   // every command text written
        std::function<void()> whileWaiting;  // runs once, as if the user acted during a read
    };

    explicit IdentityPort(State& state) : state_(state) {}

    bool Open(const std::string& product) override;
    bool IsOpen() const override { return open_; }
    bool Write(const Report& report) override;
    ReadStatus Read(Report& report, int timeoutMs) override;
    void Close() override { open_ = false; }

  private:
    Report AnswerTo(const Report& request) const;

    State& state_;
    bool open_ = false;
    std::deque<Report> answers_;
};

}  // namespace korvex::test
