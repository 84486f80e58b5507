#include "link/link_trace.h"

#include "transfer/file_utils.h"
#include "transfer/text_writer.h"

namespace korvex {
namespace {

void StartTrace(int nameKind, const QDateTime& now) {
    TextFileWriter trace;
    if (!trace.Open(FreeTempFileName(nameKind), TextFileWriter::Mode::Direct)) {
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

void SetChannelTrace(bool on) {
    SetChannelTrace(on, QDateTime::currentDateTime());
}

void SetChannelTrace(bool on, const QDateTime& now) {
    if (on) {
        StartTrace(kChannelTrace, now);
    }
}

void SetUpgradeTrace(bool on) {
    SetUpgradeTrace(on, QDateTime::currentDateTime());
}

void SetUpgradeTrace(bool on, const QDateTime& now) {
    if (on) {
        StartTrace(kUpgradeTrace, now);
    }
}

}  // namespace korvex
