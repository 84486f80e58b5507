/*
 * Prepares a print workspace and reads printed PDFs back through pdftotext and pdfinfo, so tests
 * can check what a logger print put on paper. PdfWords parses pdftotext's bounding-box output into
 * the words of each page. PdfWordTops and PdfTablePage build on PdfWords, and PdfTablePage also
 * rebuilds the table's character grid from word positions. The workspace constructor changes the
 * shared logger printer and the print font size, so a test needs to build one before it prints.
 */
#include "print_fixture.h"

#include <QDir>
#include <QFontDatabase>
#include <QPageSize>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <algorithm>

#include "loggers/ui/print_font.h"
#include "loggers/ui/text_printing.h"

namespace korvex::test {
namespace {

QString ToolOutput(const QString& tool, const QStringList& arguments) {
    QProcess process;
    process.start(tool, arguments);
    // Start failure, timeout or a non-zero exit gives an empty text.
    if (!process.waitForFinished() || process.exitCode() != 0) {
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

// pdftotext writes a word's text as XML.
QString Unescaped(QString text) {
    // "&amp;" is replaced last, so an escaped "&amp;lt;" ends as the text "&lt;" and is not
    // unescaped twice.
    return text.replace(QLatin1String("&lt;"), QLatin1String("<"))
        .replace(QLatin1String("&gt;"), QLatin1String(">"))
        .replace(QLatin1String("&quot;"), QLatin1String("\""))
        .replace(QLatin1String("&apos;"), QLatin1String("'"))
        .replace(QLatin1String("&amp;"), QLatin1String("&"));
}

// The fixed-pitch font scripts/install-deps installs, offered by its file, so that the prints
// these tests check line up whatever fonts the machine's font configuration offers (a bare
// set-up may offer none with lining columns).
void OfferTheInstalledFixedFont() {
    // The static adds the font once per process; if adding it fails, that is ignored and the
    // machine's own fonts are used.
    static const bool offered = QFontDatabase::addApplicationFont(QStringLiteral(
                                    "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf")) >= 0;
    (void)offered;
}

}  // namespace

PrintWorkspace::PrintWorkspace() {
    OfferTheInstalledFixedFont();
    // The start and temporary folders both point at the temporary folder, written with native
    // separators.
    dirs.startDir = QDir::toNativeSeparators(root.path());
    dirs.tempDir = dirs.startDir;
    printedPdf = FilePath(QStringLiteral("printed.pdf"));
    // The logger printer is shared, so each workspace points it at its own PDF and sets the paper
    // again.
    QPrinter& printer = LoggerPrinter();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(printedPdf);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);
    // Resets the print font size to 6, undoing any size an earlier test set.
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
    // Drops the piece after the last form feed, or the single empty piece when the tool fails.
    pages.removeLast();
    return pages;
}

QList<QList<PdfWord>> PdfWords(const QString& pdfPath) {
    static const QRegularExpression wordBox(QStringLiteral(
        R"box(<word xMin="([^"]*)" yMin="([^"]*)" xMax="([^"]*)"[^>]*>([^<]*)</word>)box"));
    const QString boxes = ToolOutput(QStringLiteral("pdftotext"),
                                     {QStringLiteral("-bbox"), pdfPath, QStringLiteral("-")});
    QList<QList<PdfWord>> pages;
    for (const QString& line : boxes.split(QLatin1Char('\n'))) {
        // Each page element starts a new page list, and words seen before the first one are
        // dropped.
        if (line.contains(QLatin1String("<page "))) {
            pages.append(QList<PdfWord>());
        }
        const QRegularExpressionMatch box = wordBox.match(line);
        if (box.hasMatch() && !pages.isEmpty()) {
            // PdfWord's member order is text, left, right, top, so captures 1, 3 and 2 go to left,
            // right and top.
            pages.last().append({Unescaped(box.captured(4)), box.captured(1).toDouble(),
                                 box.captured(3).toDouble(), box.captured(2).toDouble()});
        }
    }
    return pages;
}

QList<QList<double>> PdfWordTops(const QString& pdfPath, const QString& word) {
    QList<QList<double>> pages;
    for (const QList<PdfWord>& words : PdfWords(pdfPath)) {
        // A page is added even when the word is not on it, so the indices match the PDF's pages.
        pages.append(QList<double>());
        for (const PdfWord& found : words) {
            if (found.text == word) {
                pages.last().append(found.top);
            }
        }
    }
    return pages;
}

QString PdfTablePage(const QString& pdfPath) {
    // value(0) gives an empty list when the PDF has no pages, and the search then finds no rule.
    QList<PdfWord> words = PdfWords(pdfPath).value(0);
    const auto rule = std::find_if(words.begin(), words.end(), [](const PdfWord& word) {
        // The table's top rule is the first word that starts with the top-left corner and holds a
        // junction.
        return word.text.startsWith(QChar(u'┌')) && word.text.contains(QChar(u'┬'));
    });
    if (rule == words.end()) {
        return {};
    }
    const double margin = rule->left;
    // The pitch is the rule's width over its characters: for example, a 144-character rule 432
    // points wide gives 3 points per column.
    const double pitch = (rule->right - rule->left) / static_cast<double>(rule->text.size());
    // Rows are a font size apart; words of one row share their top.
    std::stable_sort(words.begin(), words.end(), [](const PdfWord& a, const PdfWord& b) {
        // Tops are compared at tenths of a point, so words of one row whose tops differ only by
        // rounding sort by their left edge.
        return qRound(a.top * 10) != qRound(b.top * 10) ? a.top < b.top : a.left < b.left;
    });
    QStringList lines;
    double rowTop = -1;
    for (const PdfWord& word : words) {
        // A top more than half a point away from the current row's first word starts a new line.
        if (lines.isEmpty() || qAbs(word.top - rowTop) > 0.5) {
            lines.append(QString());
            rowTop = word.top;
        }
        QString& line = lines.last();
        const int column = qRound((word.left - margin) / pitch);
        // A word is padded out to its column; if the line already reaches past that column, a
        // single blank separates the words instead.
        line = column >= line.size() ? line.leftJustified(column) : line + QLatin1Char(' ');
        line += word.text;
    }
    return lines.join(QLatin1Char('\n'));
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
