/*
 * Lays out the reports exchanged with the simulated instrument. ParseRequest and FramedText read a
 * request's class and text, and the answer builders write a status byte, an ACK or NAK, the text
 * and a closing CR into a zeroed report. Put clips every text so it never runs past the report or
 * into the byte kept for the CR.
 */
#include "simulator/report_layout.h"

#include <algorithm>

#include "link/command_link.h"

namespace korvex {
namespace {

constexpr std::uint8_t kDone = 1;
constexpr std::uint8_t kRefused = 0;
constexpr std::uint8_t kNak = 0x15;
constexpr char kCarriageReturn = '\r';

// Copies `text` into the report from `at`, leaving `reserve` bytes free at the end; returns
// the position after it.
std::size_t Put(Report& report, std::size_t at, std::string_view text, std::size_t reserve) {
    // With reserve 1 the last byte stays free for the CR: for answer text from byte 5 that leaves
    // 59 characters, the CR in byte 64. An `at` at or past the limit copies nothing.
    const std::size_t limit = kReportSize - reserve;
    const std::size_t length = at < limit ? std::min(text.size(), limit - at) : 0;
    std::copy_n(text.begin(), length, report.begin() + static_cast<std::ptrdiff_t>(at));
    return at + length;
}

}  // namespace

std::optional<Request> ParseRequest(const Report& report) {
    if (report[kRequestMarkerByte] != kRequestMarker) {
        return std::nullopt;
    }
    std::string_view text = FramedText(report, kRequestTextByte);
    if (!text.ends_with(kCarriageReturn)) {
        return std::nullopt;
    }
    text.remove_suffix(1);
    return Request{report[kRequestClassByte], std::string(text)};
}

std::string_view FramedText(const Report& report, std::size_t at) {
    const auto* begin = reinterpret_cast<const char*>(report.data()) + at;
    const auto* end = reinterpret_cast<const char*>(report.data()) + report.size();
    // With no zero byte the view runs to the report's end.
    return {begin, static_cast<std::size_t>(std::find(begin, end, '\0') - begin)};
}

std::string EchoLetters(std::string_view command) {
    // "*?VE" skips two characters and "*PW2" one; a command shorter than that gives a shorter echo
    // rather than reading past its end.
    std::size_t first = command.starts_with("*?") ? 2 : 1;
    first = std::min(first, command.size());
    return std::string(command.substr(first, 2));
}

Report AcknowledgedAnswer(std::string_view echoLetters, std::string_view value) {
    return AnsweredText("*" + std::string(echoLetters) + std::string(value));
}

Report AnsweredText(std::string_view text) {
    Report report{};
    report[kStatusByte] = kDone;
    report[kAnswerTextByte] = kAck;
    const std::size_t at = Put(report, kAnswerTextByte + 1, text, 1);
    // Put never returns a position beyond the last byte, so the CR always lands inside the report.
    report[at] = kCarriageReturn;
    return report;
}

Report RefusedAnswer() {
    Report report{};
    report[kStatusByte] = kRefused;
    report[kAnswerTextByte] = kNak;
    report[kAnswerTextByte + 1] = kCarriageReturn;
    return report;
}

Report InterfaceVersionAnswer(std::string_view version) {
    Report report{};
    // No status, ACK or CR is written here; the zeroed report ends the text unless it fills the
    // report to its end.
    Put(report, kRequestTextByte, version, 0);
    return report;
}

}  // namespace korvex
