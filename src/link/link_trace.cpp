#include "link/link_trace.h"

#include "base/file_utils.h"
#include "base/text_writer.h"

namespace korvex {
namespace {

void StartTrace(const WorkDirectories& dirs, int nameKind, const QDateTime& now) {
    TextFileWriter trace;
    if (!CreateWorkPath(dirs, kTempWork) ||
        !trace.Open(FreeTempFileName(dirs, nameKind), TextFileWriter::Mode::Direct)) {
        return;
    }
    const QDate date = now.date();
    const QTime time = now.time();
    trace.Write(QString::asprintf("Dia =%2.2d:%2.2d:%4.4d  Hora=%2.2d:%2.2d:%2.2d\n", date.day(),
                                  date.month(), date.year(), time.hour(), time.minute(),
                                  time.second())
                    .toStdString());
    trace.Commit();
}

}  // namespace

void SetChannelTrace(const WorkDirectories& dirs, bool on) {
    SetChannelTrace(dirs, on, QDateTime::currentDateTime());
}

void SetChannelTrace(const WorkDirectories& dirs, bool on, const QDateTime& now) {
    if (on) {
        StartTrace(dirs, kChannelTrace, now);
    }
}

void SetUpgradeTrace(const WorkDirectories& dirs, bool on) {
    SetUpgradeTrace(dirs, on, QDateTime::currentDateTime());
}

void SetUpgradeTrace(const WorkDirectories& dirs, bool on, const QDateTime& now) {
    if (on) {
        StartTrace(dirs, kUpgradeTrace, now);
    }
}

}  // namespace korvex
