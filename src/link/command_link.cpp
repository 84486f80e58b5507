/*
 * Frames text commands into HID output reports and decodes the answer reports. Every call goes
 * through Exchange, which does one write and one read with GUI events handled around the read.
 * SendCommand and SendRequiringAnswer return the answer's status byte, QueryCommand decodes the
 * answer's text, and SetInstrumentClock sends the date and then the time as two commands.
 */
#include "link/command_link.h"

#include <algorithm>

#include "base/error_table.h"
#include "base/event_pump.h"
#include "base/show_error.h"
#include "link/commands.h"

namespace korvex {
namespace {

constexpr char kCarriageReturn = '\r';

std::string DateCommand(const QDate& date) {
    // Each field is zero-padded: day 5 and month 3 give "0503", followed by the year in four
    // digits.
    return std::string(cmd::kDatePrefix) +
           QString::asprintf("%2.2d%2.2d%4.4d", date.day(), date.month(), date.year())
               .toStdString();
}

std::string TimeCommand(const QTime& time) {
    // Hour 9, minute 7 and second 0 give "090700".
    return std::string(cmd::kTimePrefix) +
           QString::asprintf("%2.2d%2.2d%2.2d", time.hour(), time.minute(), time.second())
               .toStdString();
}

}  // namespace

bool InstrumentFailed(int status) {
    return status == 0 || status == 2;
}

Report BuildOutputReport(RequestClass requestClass, std::string_view text) {
    Report report{};
    report[kRequestMarkerByte] = kRequestMarker;
    report[kRequestClassByte] = requestClass;
    // The text is capped at 61 bytes, so the CR lands at byte 64 at the latest. A 70-character
    // text keeps its first 61 characters.
    const std::size_t length = std::min(text.size(), kMaxCommandLength);
    std::copy_n(text.begin(), length, report.begin() + kRequestTextByte);
    report[kRequestTextByte + length] = kCarriageReturn;
    // The zero byte after the CR is already there, when the report has room for it.
    return report;
}

int DecodeQueryAnswer(const Report& answer, std::string& text) {
    const auto begin = answer.begin() + kAnswerTextByte;
    // The text runs from byte 4 up to the first zero byte, or to the end of the report if there is
    // none.
    text.assign(begin, std::find(begin, answer.end(), 0));
    int result = kQueryNotAcknowledged;
    // An ACK anywhere counts as acknowledged, and the text is then cut at the first CR. For
    // example, ACK 'A' 'B' CR becomes ACK 'A' 'B' here, and "AB" once the next step drops the
    // first character.
    if (text.find(static_cast<char>(kAck)) != std::string::npos) {
        text.erase(std::min(text.find(kCarriageReturn), text.size()));
        result = kQueryAcknowledged;
    }
    // The first character is dropped even when there was no ACK.
    if (!text.empty()) {
        text.erase(0, 1);
    }
    return result;
}

bool CommandLink::Exchange(const Report& request, Report& answer, bool* answered) {
    if (!link_.HidWriteReport(request)) {
        // A write failure is shown here; callers then return -1 without a message of their own.
        ShowError(err::kCommunication);
        return false;
    }
    ProcessPendingEvents();
    // The read result is passed out only through answered. The return value reports the write
    // alone.
    const bool read = link_.HidReadReport(answer);
    ProcessPendingEvents();
    if (answered != nullptr) {
        *answered = read;
    }
    return true;
}

int CommandLink::SendCommand(std::string_view text) {
    Report answer{};
    if (!Exchange(BuildOutputReport(kCommandRequest, text), answer)) {
        return err::kLinkNotWritten;
    }
    // A read that failed leaves the answer cleared, so the status here is 0, which
    // InstrumentFailed counts as a failure.
    return answer[kStatusByte];
}

int CommandLink::SendRequiringAnswer(std::string_view text) {
    Report answer{};
    bool answered = false;
    if (!Exchange(BuildOutputReport(kCommandRequest, text), answer, &answered) || !answered) {
        return err::kLinkNotWritten;
    }
    return answer[kStatusByte];
}

int CommandLink::QueryCommand(std::string_view text, std::string& answer, bool* answered) {
    // The outputs are reset first, so a write failure returns an empty answer with answered false.
    answer.clear();
    if (answered != nullptr) {
        *answered = false;
    }
    Report report{};
    if (!Exchange(BuildOutputReport(kQueryRequest, text), report, answered)) {
        return err::kLinkNotWritten;
    }
    // A read the user's Cancel cut short is no communication failure: "User  Break" says it.
    if (InstrumentFailed(report[kStatusByte]) && !link_.ReadAborted()) {
        ShowError(err::kUnableToOpenCommunication);
    }
    return DecodeQueryAnswer(report, answer);
}

bool CommandLink::SetInstrumentClock() {
    return SetInstrumentClock(QDateTime::currentDateTime());
}

bool CommandLink::SetInstrumentClock(const QDateTime& now) {
    // The date is sent before the time. The loop does not stop after a failure, so both commands
    // are always attempted.
    const std::string commands[] = {DateCommand(now.date()), TimeCommand(now.time())};
    bool set = true;
    for (const std::string& command : commands) {
        const int status = SendCommand(command);
        if (InstrumentFailed(status)) {
            ShowError(err::kUnableToOpenCommunication);
        }
        // A status of -1 (the write failed) has already been shown by Exchange. Either that or 0
        // or 2 makes the result false for good.
        set = set && status >= 0 && !InstrumentFailed(status);
    }
    return set;
}

}  // namespace korvex
