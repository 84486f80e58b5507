#pragma once

#include <QFile>
#include <QString>
#include <optional>
#include <string>

#include "link/hid_port.h"

namespace korvex {

// The simulated instrument's journal: one line per exchange in "journal.log", so a technician
// in the demo, or anyone debugging, sees the protocol. A line is the command text (without its
// framing CR), a tab, the answer's status byte in decimal, a tab, and the answer text after the
// ACK (without its CR; empty for commands). An exchange whose answer was lost has an empty
// status. Control characters inside a command or an answer (the CR some commands carry) are
// escaped (`EscapedText`: "\r", "\t", "\xNN", "\\"), so each exchange stays one line.
class Journal {
  public:
    static constexpr char kFileName[] = "journal.log";
    // Past this size the journal starts again; the previous one stays as "journal.log.1".
    static constexpr qint64 kMaxBytes = 10 * 1024 * 1024;

    explicit Journal(const QString& directory);

    void Record(const Report& request, const std::optional<Report>& answer);

    // A line about the simulation itself rather than an exchange: "# " and the text.
    void Note(const std::string& text);

  private:
    void Write(const std::string& line);
    bool Open();
    void StartNewFile();

    QString path_;
    QFile file_;
};

std::string JournalLine(const Report& request, const std::optional<Report>& answer);

}  // namespace korvex
