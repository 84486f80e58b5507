/*
 * Scripts an instrument port that answers each written command through a callback, and records
 * every command. Write stores at most one answer framed as an answer report. Read hands that
 * answer out once, or, when none is waiting, naps the whole time-out on the current clock and
 * reports a time-out.
 */
#include "support/answering_port.h"

#include "base/clock.h"
#include "link/commands.h"
#include "support/fake_hid_port.h"

namespace korvex::test {

// Opens only while the script says the cable is attached and the product name matches.
bool AnsweringPort::Open(const std::string& product) {
    open_ = script_.attached && product == "KORVEX-12";
    return open_;
}

// Each write drops any unread answer first, so a read only ever sees the answer to the latest
// command. With no answer callback, the command text itself comes back.
bool AnsweringPort::Write(const Report& report) {
    if (!open_ || !script_.attached) {
        return false;
    }
    const std::string command = CommandText(report);
    script_.commands.push_back(command);
    const std::optional<std::string> text =
        script_.answer ? script_.answer(command) : std::optional<std::string>(command);
    pending_.reset();
    if (text) {
        pending_ = AnswerReport(1, "\x06" + *text + "\r");
    }
    return true;
}

// The nap lets virtual time run through the full wait, as a silent instrument would.
ReadStatus AnsweringPort::Read(Report& report, int timeoutMs) {
    if (!open_) {
        return ReadStatus::Failed;
    }
    if (!pending_) {
        CurrentClock().Nap(timeoutMs);
        return ReadStatus::TimedOut;
    }
    report = *pending_;
    pending_.reset();
    return ReadStatus::Received;
}

std::optional<std::string> IdentityAnswer(const std::string& command,
                                          const std::string& versionAnswer) {
    if (command == cmd::kQueryVersion) {
        return versionAnswer;
    }
    if (command == cmd::kQueryIdentityBlock) {
        return "*I24B4F525645582D313200";  // "KORVEX-12", then a zero byte
    }
    return std::nullopt;
}

}  // namespace korvex::test
