/*
 * Builds the rig behind the transfer tests: a fake HID port run by `script`, wrapped by the real
 * HID and command links, on a virtual clock, with a recording error display and a fresh folder
 * holding the start directory and its temp subfolder. The constructor installs the clock and
 * display globally and points the script's responder at Respond, which answers from `answers` or
 * with the command's echo and lets queued `faults` replace the next sendings. The destructor
 * removes the event pump, display and clock again. Commands, WriteTimeOf and PressCancelWhile all
 * read the script's record of writes.
 */
#include "transfer_rig.h"

#include <QDir>
#include <QFile>
#include <algorithm>

#include "base/event_pump.h"
#include "base/file_utils.h"
#include "base/show_error.h"
#include "support/fake_hid_port.h"
#include "support/file_bytes.h"

namespace korvex::test {
namespace {

// Fifteen seconds in virtual milliseconds, added to the current time when a Late answer is
// scheduled.
constexpr int kLateAnswerMs = 15000;
constexpr std::size_t kEchoLength = 3;  // "*" and the two command letters

}  // namespace

// For example, Lines({"a", "b"}, "*FL") gives "*FLa\r\n*FLb\r\n"; an empty list gives an empty
// string.
std::string Lines(const std::vector<std::string>& lines, const std::string& prefix,
                  const std::string& lineEnd) {
    std::string text;
    for (const std::string& line : lines) {
        text += prefix + line + lineEnd;
    }
    return text;
}

std::vector<std::string> Prefixed(const std::vector<std::string>& lines,
                                  const std::string& prefix) {
    std::vector<std::string> commands;
    for (const std::string& line : lines) {
        commands.push_back(prefix + line);
    }
    return commands;
}

std::vector<std::string> Joined(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (const auto& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

// `hid` is built on the port that reads `script`, and `link` on `hid`, so the header must keep
// declaring script, then hid, then link.
TransferRig::TransferRig() : hid(std::make_unique<FakeHidPort>(script)), link(hid) {
    SetClock(&clock);
    SetErrorDisplay(&display);
    hid.FindDevice();
    // The lambda captures `this`; the rig cannot be copied, so the pointer stays valid for the
    // rig's lifetime.
    script.respond = [this](const std::string& command) { return Respond(command); };
    dirs.startDir = folder.path();
    dirs.tempDir = JoinPath(folder.path(), QStringLiteral("temp"));
    QDir(folder.path()).mkpath(QStringLiteral("temp"));
}

// Undoes what the constructor and PressCancelWhile installed, so a later test sees neither this
// rig's clock and display nor a pump that refers to a destroyed driver.
TransferRig::~TransferRig() {
    SetEventPump({});
    SetErrorDisplay(nullptr);
    SetClock(nullptr);
}

std::optional<Report> TransferRig::Respond(const std::string& command) {
    const auto found = answers.find(command);
    const std::string text =
        found != answers.end() ? found->second : command.substr(0, kEchoLength);
    const Report answer = AnswerReport(1, "\x06" + text + "\r");
    // Each entry queues one fault per sending. With faults["*HX"] = {Silent, None}, the first
    // "*HX" gets no answer, the second its normal answer, and later ones the normal answer once
    // the queue is empty.
    auto fault = faults.find(command);
    if (fault == faults.end() || fault->second.empty()) {
        return answer;
    }
    const Fault what = fault->second.front();
    fault->second.pop_front();
    switch (what) {
        case Fault::None:
            return answer;
        case Fault::Empty:
            return AnswerReport(1, "\x06\r");
        case Fault::Silent:
            return std::nullopt;
        case Fault::Late:
            // The answer goes into the script's arrivals, due 15000 ms after the current virtual
            // time.
            script.arrivals.emplace_back(clock.NowMs() + kLateAnswerMs, answer);
            return std::nullopt;
        case Fault::Status0:
            return AnswerReport(0, "\x06" + text + "\r");
        case Fault::Status2:
            return AnswerReport(2, "\x06" + text + "\r");
    }
    return answer;
}

std::vector<std::string> TransferRig::TraceLines(const QString& name) const {
    // "hh:mm:ss  " before each line's text.
    constexpr qsizetype kTimeWidth = 10;
    std::vector<std::string> lines;
    const QList<QByteArray> read = ReadCrLfLines(JoinPath(dirs.tempDir, name));
    // Starts at index 1 so the date line is skipped.
    for (qsizetype at = 1; at < read.size(); ++at) {
        lines.push_back(read[at].mid(kTimeWidth).toStdString());
    }
    return lines;
}

std::vector<std::string> TransferRig::Commands() const {
    return WrittenCommands(script);
}

std::int64_t TransferRig::WriteTimeOf(const std::string& command) const {
    // Every attempt is timed, but only the good ones are in `written`: the rig's writes never
    // fail unless the instrument is unplugged, after which nothing is written.
    const std::vector<std::string> commands = Commands();
    const auto at = std::find(commands.begin(), commands.end(), command);
    // Finds the first match only. With commands {"*BO", "*HX"}, WriteTimeOf("*HX") returns
    // writeTimesMs[1].
    return at == commands.end() ? -1 : script.writeTimesMs[at - commands.begin()];
}

QString TransferRig::WriteFile(const QString& name, const std::string& bytes) const {
    const QString path = JoinPath(folder.path(), name);
    QFile file(path);
    // When the file cannot be opened nothing is written, but the path is still returned.
    if (file.open(QIODevice::WriteOnly)) {
        file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    }
    return path;
}

QString TransferRig::LoaderPath() const {
    return JoinPath(folder.path(), QStringLiteral("loaderF.hex"));
}

void TransferRig::PressCancelWhile(TransferDriver& driver, const std::string& trigger,
                                   int afterMs) {
    // Cleared so every call can press Cancel once more.
    pressedAt.reset();
    // The pump runs on every event-pump call and returns early until all conditions hold. If the
    // trigger was written at 1000 ms with afterMs 500, it presses on the first run at 1500 ms or
    // later, provided the trigger is still the last command written.
    SetEventPump([this, &driver, trigger, afterMs] {
        if (pressedAt || trigger.empty() || script.written.empty() ||
            CommandText(script.written.back()) != trigger ||
            clock.NowMs() < WriteTimeOf(trigger) + afterMs) {
            return;
        }
        pressedAt = clock.NowMs();
        driver.Cancel();
    });
}

}  // namespace korvex::test
