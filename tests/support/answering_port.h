#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "link/hid_port.h"

namespace korvex::test {

// A scripted instrument that answers by command: each command the program writes is handed
// to `answer`, whose text (after the ACK, without the CR) comes back with status 1; nothing is
// a silent instrument, whose read runs into the time-out. Without a script every command is
// answered with its own echo, which every send accepts.
class AnsweringPort : public HidPort {
  public:
    struct Script {
        std::function<std::optional<std::string>(const std::string& command)> answer;
        std::vector<std::string> commands;  // every command written, in order
        bool attached = true;               // false: the cable is pulled
    };

    explicit AnsweringPort(Script& script) : script_(script) {}

    bool Open(const std::string& product) override;
    bool IsOpen() const override { return open_; }
    bool Write(const Report& report) override;
    ReadStatus Read(Report& report, int timeoutMs) override;
    void Close() override { open_ = false; }

  private:
    Script& script_;
    std::optional<Report> pending_;
    bool open_ = false;
};

// The answers of a KORVEX-12 running `versionAnswer` ("*VEVERSION 1.07", "*VEBOOT...",
// "*VELOADER...") to the identification queries, or nothing for any other command.
std::optional<std::string> IdentityAnswer(const std::string& command,
                                          const std::string& versionAnswer);

}  // namespace korvex::test
