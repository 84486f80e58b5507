#include "simulator/answer_replay.h"

#include <QFile>

#include "base/escaped_text.h"
#include "base/file_utils.h"
#include "simulator/report_layout.h"

namespace korvex {
namespace {

// A command is known by its text without the CRs that end it, so a line matches the command
// whether it was written with the CR some commands carry or without.
std::string_view WithoutFinalCarriageReturns(std::string_view command) {
    while (command.ends_with('\r')) {
        command.remove_suffix(1);
    }
    return command;
}

}  // namespace

AnswerReplay AnswerReplay::Load(const QString& directory) {
    AnswerReplay replay;
    QFile file(JoinPath(directory, QString::fromLatin1(kFileName)));
    if (!file.open(QIODevice::ReadOnly)) {
        return replay;
    }
    const QByteArray text = file.readAll();
    int number = 0;
    for (const QByteArray& line : text.split('\n')) {
        ++number;
        std::string_view view(line.constData(), static_cast<std::size_t>(line.size()));
        if (view.ends_with('\r')) {
            view.remove_suffix(1);
        }
        if (!view.empty()) {  // a blank line (the file's last, often) says nothing
            replay.ReadLine(view, number);
        }
    }
    return replay;
}

std::optional<std::string> AnswerReplay::AnswerTo(std::string_view command) const {
    const auto found = answers_.find(WithoutFinalCarriageReturns(command));
    if (found == answers_.end()) {
        return std::nullopt;
    }
    return found->second;
}

void AnswerReplay::ReadLine(std::string_view line, int number) {
    const std::string where = std::string(kFileName) + " line " + std::to_string(number) + ": ";
    const std::size_t tab = line.find('\t');
    if (tab == std::string_view::npos) {
        problems_.push_back(where + "no tab between the command and its answer");
        return;
    }
    const std::string answer = UnescapedText(line.substr(tab + 1));
    if (answer.size() > kMaxAnswerTextLength) {
        problems_.push_back(where + "the answer has " + std::to_string(answer.size()) +
                            " characters, one report carries " +
                            std::to_string(kMaxAnswerTextLength));
        return;
    }
    const std::string command = UnescapedText(line.substr(0, tab));
    answers_.emplace(WithoutFinalCarriageReturns(command), answer);
}

}  // namespace korvex
