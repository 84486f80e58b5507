#include "simulator/journal.h"

#include <QDir>

#include "link/command_link.h"
#include "simulator/report_layout.h"

namespace korvex {
namespace {

constexpr char kCarriageReturn = '\r';
constexpr char kPreviousSuffix[] = ".1";

std::string Escaped(std::string_view text) {
    std::string line;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte >= 0x7F || c == '\\') {
            static constexpr char kDigits[] = "0123456789ABCDEF";
            line += "\\x";
            line += kDigits[byte >> 4];
            line += kDigits[byte & 0xF];
        } else {
            line += c;
        }
    }
    return line;
}

// The report's text from `at` up to its CR or first zero byte.
std::string_view TextFrom(const Report& report, std::size_t at) {
    const auto* begin = reinterpret_cast<const char*>(report.data()) + at;
    std::size_t length = 0;
    while (at + length < report.size() && begin[length] != kCarriageReturn &&
           begin[length] != '\0') {
        ++length;
    }
    return {begin, length};
}

std::string AnswerText(std::uint8_t requestClass, const Report& answer) {
    switch (requestClass) {
        case kQueryRequest:
            return Escaped(TextFrom(answer, kAnswerTextByte + 1));
        case kInterfaceVersionRequest:
            // This answer has no ACK: its text starts in the status byte.
            return Escaped(TextFrom(answer, kStatusByte));
        default:
            return {};
    }
}

}  // namespace

std::string JournalLine(const Report& request, const std::optional<Report>& answer) {
    const std::optional<Request> parsed = ParseRequest(request);
    std::string line = parsed ? Escaped(parsed->text) : std::string();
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
    Write("# " + Escaped(text) + '\n');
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
