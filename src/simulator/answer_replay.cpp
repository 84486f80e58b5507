#include "simulator/answer_replay.h"

#include <QFile>

#include "base/file_utils.h"
#include "simulator/report_layout.h"

namespace korvex {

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
    const auto found = answers_.find(command);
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
    const std::string_view answer = line.substr(tab + 1);
    if (answer.size() > kMaxAnswerTextLength) {
        problems_.push_back(where + "the answer has " + std::to_string(answer.size()) +
                            " characters, one report carries " +
                            std::to_string(kMaxAnswerTextLength));
        return;
    }
    answers_.emplace(line.substr(0, tab), answer);
}

}  // namespace korvex
