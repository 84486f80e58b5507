/*
 * Builds the names and folder for received loggers. A single logger's proposed name joins its
 * zero-padded number, its date reordered to year-month-day and a lower-case dash-joined form of
 * its location. The multiple-logger path takes a name from the start time and counts up a suffix
 * until NameTaken reports it free.
 */
#include "loggers/logger_names.h"

#include <QRegularExpression>

#include "base/file_utils.h"

namespace korvex {
namespace {

// "roof-a" from "Roof A", "" from a text without letters or digits.
QString NamePart(std::string_view text) {
    QString part;
    // Bytes outside ASCII letters and digits, Latin-1 letters among them, act as separators. "
    // Roof  A!" gives "roof-a": leading separators add nothing while the part is empty, and a run
    // adds only one '-'.
    for (const char c : text) {
        if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) {
            part += QLatin1Char(c);
        } else if (c >= 'A' && c <= 'Z') {
            part += QLatin1Char(static_cast<char>(c - 'A' + 'a'));
        } else if (!part.isEmpty() && !part.endsWith(QLatin1Char('-'))) {
            part += QLatin1Char('-');
        }
    }
    while (part.endsWith(QLatin1Char('-'))) {
        part.chop(1);
    }
    return part;
}

// "2026-12-24" from "24/12/2026"; empty for anything else.
QString DatePart(std::string_view date) {
    // Static, so the pattern is compiled once; blanks around the date are allowed.
    static const QRegularExpression kDayMonthYear(
        QStringLiteral("^\\s*(\\d{2})/(\\d{2})/(\\d{4})\\s*$"));
    const QRegularExpressionMatch match =
        kDayMonthYear.match(QString::fromLatin1(date.data(), static_cast<qsizetype>(date.size())));
    if (!match.hasMatch()) {
        return {};
    }
    return match.captured(3) + '-' + match.captured(2) + '-' + match.captured(1);
}

}  // namespace

QString LoggersFolder(const WorkDirectories& dirs) {
    return dirs.loggersDir.isEmpty() ? dirs.startDir : dirs.loggersDir;
}

QString ProposedLoggerFileName(int loggerNumber, std::string_view date, std::string_view location) {
    // Two digits at least, padded with '0': 7 gives "07", 123 stays "123".
    QString name = QStringLiteral("logger-%1").arg(loggerNumber, 2, 10, QLatin1Char('0'));
    for (const QString& part : {DatePart(date), NamePart(location)}) {
        if (!part.isEmpty()) {
            name += '-' + part;
        }
    }
    return name + QStringLiteral(".log");
}

QString FreeMultipleLoggerPath(const QString& folder, const QDateTime& start) {
    const QString stem =
        QStringLiteral("loggers-") + start.toString(QStringLiteral("yyyy-MM-dd-HHmm"));
    QString path = JoinPath(folder, stem + QStringLiteral(".log"));
    // The unnumbered name is tried first, then "-2", "-3" and on with no upper limit, until
    // NameTaken is false.
    for (int number = 2; NameTaken(path); ++number) {
        path = JoinPath(folder, QStringLiteral("%1-%2.log").arg(stem).arg(number));
    }
    return path;
}

}  // namespace korvex
