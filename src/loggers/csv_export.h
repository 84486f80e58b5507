#pragma once

#include <QString>

namespace korvex {

// Writes a logger file (one logger, or every logger of a multiple-logger file) as one CSV
// table a spreadsheet opens as numbers: a header row naming the columns, then one row per
// measurement. A value the instrument marked ("<35", ">120", "UL", "<0.0E-7") keeps its number
// in its column and its mark in a column of its own. RFC 4180 quoting, UTF-8, CR LF.
// 0; -65 when the logger file cannot be opened or holds no logger (no column title line); -93
// when the CSV cannot be written whole (an older file of that name then stays as it was).
int ExportLoggerCsv(const QString& loggerPath, const QString& csvPath);

}  // namespace korvex
