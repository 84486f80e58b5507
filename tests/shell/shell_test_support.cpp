/*
 * Implements the HidPort, Prompts and ErrorDisplay interfaces for shell tests, plus file helpers.
 * IdentityPort works only after a successful Open. Each accepted Write records the command text in
 * the shared State and queues one answer report, and each Read hands the queued answers back in
 * the order they were written. ScriptedPrompts and RecordingDisplay keep every text and dialog
 * request they get and return fixed or preset answers. ReadBytes and WriteBytes are thin QFile
 * wrappers.
 */
#include "shell_test_support.h"

#include <QFile>
#include <algorithm>

namespace korvex::test {
namespace {

constexpr std::uint8_t kGoodStatus = 1;
constexpr std::uint8_t kAckByte = 6;

// The command text of an output report: from byte 3 up to its CR.
std::string CommandText(const Report& report) {
    // The text starts at byte 3 and runs up to the first CR, or to the end of the report if there
    // is none; a report holding "*?VE\r" from byte 3 yields "*?VE".
    const auto begin = report.begin() + 3;
    return std::string(begin, std::find(begin, report.end(), '\r'));
}

// The status goes in byte 3 and the text follows from byte 4; every other byte stays zero from the
// value-initialised report.
Report AnswerReport(std::uint8_t status, std::string_view text) {
    Report answer{};
    answer[3] = status;
    std::copy(text.begin(), text.end(), answer.begin() + 4);
    return answer;
}

// Unlike AnswerReport, the version text starts at byte 3, so its 'V' fills the status position.
Report InterfaceVersionAnswer() {
    // The status byte is the first character of the version.
    Report answer{};
    const std::string_view version = "V1.02";
    std::copy(version.begin(), version.end(), answer.begin() + 3);
    return answer;
}

Report AnswerTo(const Report& request) {
    const std::string command = CommandText(request);
    // The interface query is recognised by byte 2 alone, before any command text is compared.
    if (request[2] == 20) {
        return InterfaceVersionAnswer();
    }
    if (command == "*?VE") {
        return AnswerReport(kGoodStatus, "\x06*VE2.10\r");
    }
    if (command == "*?MH") {
        return AnswerReport(kGoodStatus, "\x06*MHKORVEX-12/COFDM\r");
    }
    if (command == "*?NS") {
        return AnswerReport(kGoodStatus, "\x06*NS004711\r");
    }
    // Any other command gets the good status and its first three characters echoed: "*PW2" is
    // answered with byte 6, "*PW" and CR.
    return AnswerReport(kGoodStatus, "\x06" + command.substr(0, 3) + "\r");
}

}  // namespace

bool IdentityPort::Open(const std::string& product) {
    // The port opens only while the State says attached and the product name matches exactly;
    // otherwise Write and Read fail later.
    open_ = state_.attached && product == "KORVEX-12";
    return open_;
}

bool IdentityPort::Write(const Report& report) {
    // The failure check comes before anything is recorded, so a refused write adds no command and
    // queues no answer.
    if (!open_ || state_.writesFail) {
        return false;
    }
    state_.commands.push_back(report[2] == 20 ? std::string("<interface>") : CommandText(report));
    answers_.push_back(AnswerTo(report));
    return true;
}

// The timeout is ignored: a closed port fails and an empty queue times out at once, without
// waiting.
ReadStatus IdentityPort::Read(Report& report, int) {
    if (!open_) {
        return ReadStatus::Failed;
    }
    if (answers_.empty()) {
        return ReadStatus::TimedOut;
    }
    report = answers_.front();
    answers_.pop_front();
    return ReadStatus::Received;
}

void ScriptedPrompts::MessageBox(const std::string&, const std::string& text, MessageIcon) {
    messages.push_back(text);
}

Answer ScriptedPrompts::AskYesNoCancel(const std::string&, const std::string& text) {
    messages.push_back(text);
    // Every question is answered Cancel, after its text is recorded with the messages.
    return Answer::Cancel;
}

bool ScriptedPrompts::ConfirmWarning(const std::string&, const std::string& text) {
    messages.push_back(text);
    // Every warning is declined, after its text is recorded.
    return false;
}

std::optional<QString> ScriptedPrompts::OpenFile(const FileDialogOptions& options) {
    fileDialogs.push_back(options);
    return openFileAnswer;
}

std::optional<QString> ScriptedPrompts::SaveFile(const FileDialogOptions& options) {
    fileDialogs.push_back(options);
    // Save dialogs are recorded but always cancelled.
    return std::nullopt;
}

std::optional<QString> ScriptedPrompts::ChooseFolder(const QString& start) {
    folderStarts.push_back(start);
    return folderAnswer;
}

void RecordingDisplay::ShowMessage(const std::string&, const std::string& text, MessageIcon) {
    shown.push_back(text);
}

QByteArray ReadBytes(const QString& path) {
    QFile file(path);
    // A file that cannot be opened reads as an empty array, the same as an empty file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // If the file cannot be opened, nothing is written and the caller is not told.
    if (file.open(QIODevice::WriteOnly)) {
        file.write(bytes);
    }
}

}  // namespace korvex::test
