/*
 * Runs the pdftotext and pdfinfo command-line tools on a PDF and returns their standard output as
 * page texts or as one report field.
 */
#include "pdf_text.h"

#include <QProcess>

namespace korvex::test {
namespace {

QString ToolOutput(const QString& tool, const QStringList& arguments) {
    QProcess process;
    process.start(tool, arguments);
    // A tool that fails to start, does not finish within the default wait, or exits non-zero gives
    // an empty text.
    if (!process.waitForFinished() || process.exitCode() != 0) {
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

}  // namespace

QStringList PdfPageTexts(const QString& pdfPath, bool layout) {
    QStringList arguments{QStringLiteral("-enc"), QStringLiteral("UTF-8")};
    if (layout) {
        arguments << QStringLiteral("-layout");
    }
    arguments << pdfPath << QStringLiteral("-");
    // pdftotext ends every page with a form feed.
    QStringList pages = ToolOutput(QStringLiteral("pdftotext"), arguments).split(QChar('\f'));
    // The piece after the last form feed is not a page; when the tool fails, the single empty
    // piece is removed too, leaving no pages.
    pages.removeLast();
    return pages;
}

QString PdfInfoField(const QString& pdfPath, const QString& field) {
    const QString prefix = field + QLatin1Char(':');
    const QString info = ToolOutput(QStringLiteral("pdfinfo"), {pdfPath});
    for (const QString& line : info.split(QLatin1Char('\n'))) {
        // The colon is part of the prefix, so "Page" does not match a "Pages:" line.
        if (line.startsWith(prefix)) {
            return line.mid(prefix.size()).trimmed();
        }
    }
    return {};
}

}  // namespace korvex::test
