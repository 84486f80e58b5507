#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "link/hid_port.h"

namespace korvex::test {

// A report from hex bytes ("00 00 00 01 06 2A ..."); the bytes not given are zero.
Report HexReport(std::string_view hex);

// An answer report: `status` at byte 3 and `text` from byte 4 (ACK and CR included by the
// caller, e.g. "\x06*VEVERSION 1.07\r").
Report AnswerReport(std::uint8_t status, std::string_view text);

// The command text of an output report: from byte 3 up to its framing CR, the one before the
// zero byte (a CR inside the command stays in the text).
std::string CommandText(const Report& report);

// A scripted instrument: each written report releases the next scripted reply into the input
// queue (a missing reply is a silent instrument); once the scripted replies are used up,
// `respond` answers by command text. Records every write attempt. A detached device takes no
// writes, as a pulled cable under an open port.
class FakeHidPort : public HidPort {
  public:
    struct Script {
        std::deque<std::optional<Report>> replies;
        std::deque<Report> input;  // reports waiting to be read
        std::vector<Report> written;
        int writeAttempts = 0;
        std::vector<std::int64_t> writeTimesMs;  // on the current clock, one per attempt
        int failingWrites = 0;                   // the next N writes fail
        int unplugAfterWrites = -1;              // after N good writes the instrument is gone
        int openCalls = 0;
        bool deviceAttached = true;
        bool readsFail = false;
        // Answers a written command when no scripted reply is left; nothing = silent.
        std::function<std::optional<Report>(const std::string& command)> respond;
        // Reports that reach the input queue once the current clock has passed their time
        // (answers that come late); a read waiting for one takes it when it is due.
        std::vector<std::pair<std::int64_t, Report>> arrivals;
        // Runs once, at the next read that waits, as if the user acted during it.
        std::function<void()> whileReading;
    };

    // The script outlives the port, which the link owns.
    explicit FakeHidPort(Script& script) : script_(script) {}

    bool Open(const std::string& product) override;
    bool IsOpen() const override { return open_; }
    bool Write(const Report& report) override;
    ReadStatus Read(Report& report, int timeoutMs) override;
    void Close() override { open_ = false; }

  private:
    // Moves the arrivals due by `untilMs` into the input queue.
    void ReleaseArrivals(std::int64_t untilMs);

    Script& script_;
    bool open_ = false;
};

// An answer by command text: the text after the ACK, without the CR; nothing is silent.
using TextAnswer = std::function<std::optional<std::string>(const std::string& command)>;

// A `respond` that gives the text of `answer` as an answer report with status 1.
std::function<std::optional<Report>(const std::string& command)> RespondWithText(TextAnswer answer);

// The command texts of the written reports, in order.
std::vector<std::string> WrittenCommands(const FakeHidPort::Script& script);

// Whether `command` is one of `commands`.
bool Contains(const std::vector<std::string>& commands, std::string_view command);

// Whether any of `commands` starts with `prefix`.
bool AnyStartsWith(const std::vector<std::string>& commands, std::string_view prefix);

// The answers of a KORVEX-12 running `versionAnswer` ("*VEVERSION 1.07", "*VEBOOT...",
// "*VELOADER...") to the identification queries, or nothing for any other command.
std::optional<std::string> IdentityAnswer(const std::string& command,
                                          const std::string& versionAnswer);

}  // namespace korvex::test
