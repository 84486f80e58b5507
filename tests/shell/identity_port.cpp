/*
 * Fakes the HID port of a KORVEX-12 for shell tests. Open succeeds only for that product while
 * State says attached; each accepted Write logs its command text in State and queues the answer,
 * and Read hands answers back in order. State is held by reference, so a test changes it and
 * inspects commands during a run.
 */
#include "identity_port.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "support/fake_hid_port.h"

namespace korvex::test {
namespace {

constexpr std::uint8_t kGoodStatus = 1;

Report InterfaceVersionAnswer() {
    // The status byte is the first character of the version.
    Report answer{};
    const std::string_view version = "V1.02";
    std::copy(version.begin(), version.end(), answer.begin() + 3);
    return answer;
}

}  // namespace

Report IdentityPort::AnswerTo(const Report& request) const {
    const std::string command = CommandText(request);
    // A request whose third byte is 20 gets the interface version report whatever text it carries;
    // Write logs such requests as <interface>.
    if (request[2] == 20) {
        return InterfaceVersionAnswer();
    }
    if (command == "*?VE") {
        return AnswerReport(kGoodStatus, "\x06*VE2.10\r");
    }
    if (command == "*?MH") {
        return AnswerReport(kGoodStatus, "\x06*" + state_.modelAnswer + "\r");
    }
    if (command == "*?NS") {
        return AnswerReport(kGoodStatus, "\x06*NS" + state_.serialNumber + "\r");
    }
    return AnswerReport(kGoodStatus, "\x06" + command.substr(0, 3) + "\r");
}

bool IdentityPort::Open(const std::string& product) {
    open_ = state_.attached && product == "KORVEX-12";
    return open_;
}

bool IdentityPort::Write(const Report& report) {
    // A closed port or writesFail rejects the write before anything is logged or queued.
    if (!open_ || state_.writesFail) {
        return false;
    }
    state_.commands.push_back(report[2] == 20 ? std::string("<interface>") : CommandText(report));
    answers_.push_back(AnswerTo(report));
    return true;
}

ReadStatus IdentityPort::Read(Report& report, int timeoutMs) {
    if (!open_) {
        return ReadStatus::Failed;
    }
    // The hook runs only on a read with a positive timeout, and exchange clears it before the
    // call, so it fires once even if it reads again.
    if (timeoutMs > 0 && state_.whileWaiting) {
        std::exchange(state_.whileWaiting, nullptr)();
    }
    if (answers_.empty()) {
        return ReadStatus::TimedOut;
    }
    report = answers_.front();
    answers_.pop_front();
    return ReadStatus::Received;
}

}  // namespace korvex::test
