/*
 * Keeps the path of the one trace file that is on in a function-local static, where an empty path
 * means off. Turning a trace on creates a fresh file with a date line, and records its path only
 * after that line is committed. Each TraceLine reopens the file for append, writes one timestamped
 * line and commits it. The overloads that take a time let a caller fix the timestamps.
 */
#include "link/link_trace.h"

#include "base/file_utils.h"
#include "base/text_writer.h"

namespace korvex {
namespace {

// The trace file of the transfer that runs; empty while none does.
QString& OpenTrace() {
    static QString path;
    return path;
}

void StartTrace(const WorkDirectories& dirs, int nameKind, const QDateTime& now) {
    // Cleared first, so any failure below leaves the trace off rather than pointing at an older
    // file.
    OpenTrace().clear();
    TextFileWriter trace;
    const QString path = FreeTempFileName(dirs, nameKind);
    if (!CreateWorkPath(dirs, kTempWork) || !trace.Open(path, TextFileWriter::Mode::Direct)) {
        return;
    }
    const QDate date = now.date();
    const QTime time = now.time();
    // Day, month, hour, minute and second are zero-padded to two digits and the year to four, with
    // the day first.
    trace.Write(QString::asprintf("Dia =%2.2d:%2.2d:%4.4d  Hora=%2.2d:%2.2d:%2.2d\n", date.day(),
                                  date.month(), date.year(), time.hour(), time.minute(),
                                  time.second())
                    .toStdString());
    if (trace.Commit()) {
        OpenTrace() = path;
    }
}

void SetTrace(const WorkDirectories& dirs, int nameKind, bool on, const QDateTime& now) {
    if (on) {
        StartTrace(dirs, nameKind, now);
    } else {
        OpenTrace().clear();
    }
}

}  // namespace

void SetChannelTrace(const WorkDirectories& dirs, bool on) {
    SetChannelTrace(dirs, on, QDateTime::currentDateTime());
}

void SetChannelTrace(const WorkDirectories& dirs, bool on, const QDateTime& now) {
    SetTrace(dirs, kChannelTrace, on, now);
}

void SetUpgradeTrace(const WorkDirectories& dirs, bool on) {
    SetUpgradeTrace(dirs, on, QDateTime::currentDateTime());
}

void SetUpgradeTrace(const WorkDirectories& dirs, bool on, const QDateTime& now) {
    SetTrace(dirs, kUpgradeTrace, on, now);
}

void TraceLine(std::string_view text) {
    TraceLine(text, QDateTime::currentDateTime());
}

void TraceLine(std::string_view text, const QDateTime& now) {
    if (OpenTrace().isEmpty()) {
        return;
    }
    TextFileWriter trace;
    // Each line is opened and committed on its own, so a failed open or commit loses only that
    // line and the trace stays on.
    if (trace.Open(OpenTrace(), TextFileWriter::Mode::Append)) {
        trace.Write(now.toString(QStringLiteral("HH:mm:ss")).toStdString() + "  " +
                    std::string(text) + "\n");
        (void)trace.Commit();
    }
}

}  // namespace korvex
