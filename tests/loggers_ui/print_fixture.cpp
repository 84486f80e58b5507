#include "print_fixture.h"

#include <QDir>
#include <QPageSize>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>

#include "loggers/ui/print_font.h"
#include "loggers/ui/text_printing.h"

namespace korvex::test {
namespace {

QString ToolOutput(const QString& tool, const QStringList& arguments) {
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForFinished() || process.exitCode() != 0) {
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

}  // namespace

PrintWorkspace::PrintWorkspace() {
    dirs.startDir = QDir::toNativeSeparators(root.path());
    dirs.tempDir = dirs.startDir;
    printedPdf = FilePath(QStringLiteral("printed.pdf"));
    QPrinter& printer = LoggerPrinter();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(printedPdf);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);
    SetPrintFontSize(6);
}

QStringList PdfPageTexts(const QString& pdfPath, bool layout) {
    QStringList arguments{QStringLiteral("-enc"), QStringLiteral("UTF-8")};
    if (layout) {
        arguments << QStringLiteral("-layout");
    }
    arguments << pdfPath << QStringLiteral("-");
    // pdftotext ends every page with a form feed.
    QStringList pages = ToolOutput(QStringLiteral("pdftotext"), arguments).split(QChar('\f'));
    pages.removeLast();
    return pages;
}

QList<QList<double>> PdfWordTops(const QString& pdfPath, const QString& word) {
    static const QRegularExpression wordBox(
        QStringLiteral(R"box(<word xMin="[^"]*" yMin="([^"]*)"[^>]*>([^<]*)</word>)box"));
    const QString boxes = ToolOutput(QStringLiteral("pdftotext"),
                                     {QStringLiteral("-bbox"), pdfPath, QStringLiteral("-")});
    QList<QList<double>> pages;
    for (const QString& line : boxes.split(QLatin1Char('\n'))) {
        if (line.contains(QLatin1String("<page "))) {
            pages.append(QList<double>());
        }
        const QRegularExpressionMatch box = wordBox.match(line);
        if (box.hasMatch() && box.captured(2) == word && !pages.isEmpty()) {
            pages.last().append(box.captured(1).toDouble());
        }
    }
    return pages;
}

QString PdfInfoField(const QString& pdfPath, const QString& field) {
    const QString prefix = field + QLatin1Char(':');
    const QString info = ToolOutput(QStringLiteral("pdfinfo"), {pdfPath});
    for (const QString& line : info.split(QLatin1Char('\n'))) {
        if (line.startsWith(prefix)) {
            return line.mid(prefix.size()).trimmed();
        }
    }
    return {};
}

}  // namespace korvex::test
