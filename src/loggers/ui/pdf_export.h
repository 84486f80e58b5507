#pragma once

#include <QString>

#include "base/settings.h"

namespace korvex {

// What a PDF report says of itself.
struct PdfReport {
    QString title;           // the document's title, usually the logger file's name
    bool simulated = false;  // made in a run against the simulated instrument: every page says so
};

// The footer of every page of a report from a simulated run.
inline constexpr char kSimulatedReportFooter[] = "KORVEX-12 - simulated instrument";

// A PDF report of a logger file: the printed table, page for page as the print on
// LoggerPrinter()'s paper at the current print font size, then a page with the chart (for a
// file the logger view can show). 0; -65 when the logger file cannot be opened; -93 when the
// PDF cannot be written whole (an existing file at `pdfPath` stays as it was).
int ExportLoggerPdf(const QString& loggerPath, const QString& pdfPath, const WorkDirectories& dirs,
                    const PdfReport& report);

}  // namespace korvex
