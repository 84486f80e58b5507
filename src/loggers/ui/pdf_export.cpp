#include "loggers/ui/pdf_export.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

#include "base/error_table.h"
#include "base/file_utils.h"
#include "base/line_reader.h"
#include "base/text_writer.h"
#include "loggers/logger_reading.h"
#include "loggers/print_file.h"
#include "loggers/ui/logger_chart.h"
#include "loggers/ui/text_printing.h"

namespace korvex {
namespace {

// The chart across the top of the page, as wide as the page allows and two thirds as high.
QRectF ChartArea(const QPdfWriter& pdf) {
    const qreal margin = pdf.width() / 20.0;
    const qreal width = pdf.width() - 2 * margin;
    return {margin, margin, width, width * 2 / 3};
}

QString Footer(const PdfReport& report) {
    return report.simulated ? QString::fromLatin1(kSimulatedReportFooter) : QString();
}

// A last page with the chart, for a logger the view can show: a multiple-logger file has none.
void PaintChartPage(const QString& loggerPath, const PdfReport& report, QPainter& painter,
                    QPdfWriter& pdf) {
    LoggerContents contents;
    if (CanPaintLoggerChart() && ReadLoggerFile(loggerPath, contents) == 0 && pdf.newPage()) {
        PaintLoggerChart(contents, painter, ChartArea(pdf));
        PaintFooter(painter, pdf, Footer(report));
    }
}

// The report's pages into `pdf`: the print file's, then the chart; false when painting could
// not start.
bool PaintReport(const QString& printPath, const QString& loggerPath, const PdfReport& report,
                 QPdfWriter& pdf) {
    LineReader printFile(printPath);
    QPainter painter;
    if (!printFile.IsOpen() || !painter.begin(&pdf)) {
        return false;
    }
    PaintPrintFile(painter, pdf, printFile, Footer(report));
    PaintChartPage(loggerPath, report, painter, pdf);
    return painter.end();
}

// The report as PDF bytes, on the paper and at the resolution of the logger printer so its
// pages break where the print's do.
QByteArray ReportBytes(const QString& printPath, const QString& loggerPath,
                       const PdfReport& report) {
    QBuffer bytes;
    bytes.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&bytes);
    const QPrinter& printer = LoggerPrinter();
    pdf.setResolution(printer.resolution());
    pdf.setPageLayout(printer.pageLayout());
    pdf.setTitle(report.title);
    pdf.setCreator(QStringLiteral("KORVEX-12"));
    if (!PaintReport(printPath, loggerPath, report, pdf)) {
        return {};
    }
    return bytes.data();
}

}  // namespace

int ExportLoggerPdf(const QString& loggerPath, const QString& pdfPath, const WorkDirectories& dirs,
                    const PdfReport& report) {
    CreateWorkPath(dirs, kTempWork);
    const QString printPath = FreeTempFileName(dirs, kPrintText);
    int result = MakePrintFile(loggerPath, printPath);
    if (result == 0) {
        const QByteArray pdf = ReportBytes(printPath, loggerPath, report);
        result = !pdf.isEmpty() && WriteWholeFile(pdfPath, pdf) ? 0 : err::kUnableToSaveFile;
    }
    DeleteFile(printPath);
    return result;
}

}  // namespace korvex
