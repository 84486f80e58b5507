#pragma once

#include <string_view>

#include <QDateTime>
#include <QString>

#include "base/settings.h"

namespace korvex {

// Where received loggers are kept: the loggers folder, or the start folder where none is set.
QString LoggersFolder(const WorkDirectories& dirs);

// The name Save proposes for a logger that still lives in the temporary folder:
// "logger-07-2026-12-24-roof-a.log" from logger 7, its DATE line "24/12/2026" and the location
// "Roof A". The location keeps lower-case letters and digits, every other run of characters
// becomes one '-'; without a location, or with a date not written day/month/year, that part
// is left out ("logger-07.log").
QString ProposedLoggerFileName(int loggerNumber, std::string_view date, std::string_view location);

// Where "Receive All" puts its one file in `folder`: "loggers-2026-12-24-1405.log" after the
// time the receive starts, or the first of "loggers-2026-12-24-1405-2.log", "-3", ... that is
// free, so no earlier receive is overwritten. A name a symbolic link holds counts as taken.
QString FreeMultipleLoggerPath(const QString& folder, const QDateTime& start);

}  // namespace korvex
