/*
 * Builds the scripted HID port used by the link tests, and helpers that encode and decode reports.
 * Write logs each attempt and its time, then feeds the input queue from the scripted replies, or
 * from `respond` once those are used up. Read takes reports from that queue. Late arrivals reach
 * the queue when the current clock reaches their time, so a read advances virtual time exactly as
 * far as the answer or the time-out.
 */
#include "support/fake_hid_port.h"

#include <QByteArray>
#include <algorithm>
#include <utility>

#include "base/clock.h"
#include "link/commands.h"

namespace korvex::test {

// Bytes beyond kReportSize are dropped; bytes not given stay zero from the value-initialised
// report.
Report HexReport(std::string_view hex) {
    const QByteArray bytes =
        QByteArray::fromHex(QByteArray(hex.data(), static_cast<qsizetype>(hex.size())));
    Report report{};
    std::copy_n(bytes.begin(), std::min<qsizetype>(bytes.size(), kReportSize), report.begin());
    return report;
}

// Text that does not fit after byte 4 is cut at the report's end.
Report AnswerReport(std::uint8_t status, std::string_view text) {
    Report report{};
    report[3] = status;
    std::copy_n(text.begin(), std::min(text.size(), kReportSize - 4), report.begin() + 4);
    return report;
}

// Reads from byte 3 to the first zero byte and drops one trailing CR, so bytes "ABC\r" then zero
// give "ABC".
std::string CommandText(const Report& report) {
    const auto begin = report.begin() + 3;
    std::string text(begin, std::find(begin, report.end(), 0));
    if (!text.empty() && text.back() == '\r') {
        text.pop_back();
    }
    return text;
}

// Every call is counted, including ones that fail.
bool FakeHidPort::Open(const std::string& product) {
    ++script_.openCalls;
    open_ = script_.deviceAttached && product == "KORVEX-12";
    return open_;
}

// Attempt count and time are logged before anything can fail. The unplug test counts the good
// writes before this one: with unplugAfterWrites 2, the third write finds two stored, detaches the
// device and fails.
bool FakeHidPort::Write(const Report& report) {
    ++script_.writeAttempts;
    script_.writeTimesMs.push_back(CurrentClock().NowMs());
    if (static_cast<int>(script_.written.size()) == script_.unplugAfterWrites) {
        script_.deviceAttached = false;
        open_ = false;
    }
    if (!open_ || !script_.deviceAttached || script_.failingWrites > 0) {
        // Every refused write uses up one scripted failure, clamped at zero.
        script_.failingWrites = std::max(0, script_.failingWrites - 1);
        return false;
    }
    script_.written.push_back(report);
    if (!script_.replies.empty()) {
        // An empty scripted reply is still used up, standing for one silent answer.
        if (script_.replies.front()) {
            script_.input.push_back(*script_.replies.front());
        }
        script_.replies.pop_front();
    } else if (script_.respond) {
        if (const std::optional<Report> reply = script_.respond(CommandText(report))) {
            script_.input.push_back(*reply);
        }
    }
    return true;
}

ReadStatus FakeHidPort::Read(Report& report, int timeoutMs) {
    if (!open_ || script_.readsFail) {
        return ReadStatus::Failed;
    }
    // Runs only for a read that may wait, and only once, because the hook is taken out of the
    // script as it runs.
    if (timeoutMs > 0 && script_.whileReading) {
        std::exchange(script_.whileReading, nullptr)();
    }
    Clock& clock = CurrentClock();
    ReleaseArrivals(clock.NowMs());
    if (script_.input.empty()) {
        // A silent device lets the wait run out, as a real one does; one whose answer comes
        // within the wait delivers it when it comes.
        const std::int64_t start = clock.NowMs();
        // Releases whatever arrives within the wait; the clock then stands at that arrival. For
        // example, at 100 ms with a 500 ms time-out and an arrival due at 350 ms, the read returns
        // at 350 ms.
        ReleaseArrivals(start + timeoutMs);
        if (script_.input.empty()) {
            clock.Nap(timeoutMs);
            return ReadStatus::TimedOut;
        }
    }
    report = script_.input.front();
    script_.input.pop_front();
    return ReadStatus::Received;
}

void FakeHidPort::ReleaseArrivals(std::int64_t untilMs) {
    auto& arrivals = script_.arrivals;
    // A stable sort, so reports due at the same time keep the order they were scripted in.
    std::stable_sort(arrivals.begin(), arrivals.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    while (!arrivals.empty() && arrivals.front().first <= untilMs) {
        Clock& clock = CurrentClock();
        // Advances the clock to the arrival's time before queuing it.
        clock.Nap(static_cast<int>(arrivals.front().first - clock.NowMs()));
        script_.input.push_back(arrivals.front().second);
        arrivals.erase(arrivals.begin());
    }
}

std::function<std::optional<Report>(const std::string& command)> RespondWithText(
    TextAnswer answer) {
    // The answer gets the ACK prefix and closing CR and status 1; no text means no report, a
    // silent instrument.
    return [answer = std::move(answer)](const std::string& command) -> std::optional<Report> {
        if (const std::optional<std::string> text = answer(command)) {
            return AnswerReport(1, "\x06" + *text + "\r");
        }
        return std::nullopt;
    };
}

std::vector<std::string> WrittenCommands(const FakeHidPort::Script& script) {
    std::vector<std::string> commands;
    for (const Report& report : script.written) {
        commands.push_back(CommandText(report));
    }
    return commands;
}

bool Contains(const std::vector<std::string>& commands, std::string_view command) {
    return std::find(commands.begin(), commands.end(), command) != commands.end();
}

bool AnyStartsWith(const std::vector<std::string>& commands, std::string_view prefix) {
    return std::any_of(commands.begin(), commands.end(),
                       [&](const std::string& command) { return command.starts_with(prefix); });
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
