/*
 * Builds the reports an instrument with a given identity sends back: the empty command gets the
 * interface version report, three identity queries get fixed or identity-based answers, and any
 * other command is acknowledged.
 */
#include "identity_answers.h"

#include <algorithm>
#include <string_view>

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

std::optional<Report> AnswerAsIdentity(const std::string& command, const Identity& identity) {
    if (command.empty()) {
        return InterfaceVersionAnswer();
    }
    if (command == "*?VE") {
        return AnswerReport(kGoodStatus, "\x06*VE2.10\r");
    }
    if (command == "*?MH") {
        return AnswerReport(kGoodStatus, "\x06*" + identity.modelAnswer + "\r");
    }
    if (command == "*?NS") {
        return AnswerReport(kGoodStatus, "\x06*NS" + identity.serialNumber + "\r");
    }
    // Other commands echo their first three characters after the ACK, so ABCDE gets ACK, ABC, CR.
    return AnswerReport(kGoodStatus, "\x06" + command.substr(0, 3) + "\r");
}

}  // namespace korvex::test
