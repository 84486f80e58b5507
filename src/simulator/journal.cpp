#include "simulator/journal.h"

#include <QDir>

#include "base/escaped_text.h"
#include "link/command_link.h"
#include "simulator/report_layout.h"

namespace korvex {
namespace {

constexpr char kPreviousSuffix[] = ".1";

// The answer's text from `at` on, without the CR that ends it.
std::string_view AnswerTextFrom(const Report& answer, std::size_t at) {
    std::string_view text = FramedText(answer, at);
    if (text.ends_with('\r')) {
        text.remove_suffix(1);
    }
    return text;
}

std::string AnswerText(std::uint8_t requestClass, const Report& answer) {
    switch (requestClass) {
        case kQueryRequest:
            return EscapedText(AnswerTextFrom(answer, kAnswerTextByte + 1));
        case kInterfaceVersionRequest:
            // This answer has no ACK: its text starts in the status byte.
            return EscapedText(AnswerTextFrom(answer, kStatusByte));
        default:
            return {};
    }
}

}  // namespace

std::string JournalLine(const Report& request, const std::optional<Report>& answer) {
    const std::optional<Request> parsed = ParseRequest(request);
    std::string line = parsed ? EscapedText(parsed->text) : std::string();
    line += '\t';
    if (answer) {
        line += std::to_string((*answer)[kStatusByte]);
    }
    line += '\t';
    if (answer && parsed) {
        line += AnswerText(parsed->requestClass, *answer);
    }
    return line + '\n';
}

Journal::Journal(const QString& directory)
    : path_(QDir(directory).filePath(QString::fromLatin1(kFileName))) {}

void Journal::Record(const Report& request, const std::optional<Report>& answer) {
    Write(JournalLine(request, answer));
}

void Journal::Note(const std::string& text) {
    Write("# " + EscapedText(text) + '\n');
}

void Journal::Write(const std::string& line) {
    if (file_.isOpen() && file_.size() >= kMaxBytes) {
        StartNewFile();
    }
    if (!file_.isOpen() && !Open()) {
        return;  // the instrument works on without its journal
    }
    file_.write(line.data(), static_cast<qint64>(line.size()));
    // Each line goes out at once: a killed program leaves its last exchanges in the journal.
    file_.flush();
}

bool Journal::Open() {
    file_.setFileName(path_);
    if (!file_.open(QIODevice::WriteOnly | QIODevice::Append)) {
        return false;
    }
    if (file_.size() >= kMaxBytes) {
        StartNewFile();
    }
    return file_.isOpen();
}

void Journal::StartNewFile() {
    file_.close();
    const QString previous = path_ + QLatin1String(kPreviousSuffix);
    QFile::remove(previous);
    QFile::rename(path_, previous);
    (void)file_.open(QIODevice::WriteOnly | QIODevice::Append);
}

}  // namespace korvex
