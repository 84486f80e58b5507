/*
 * Prints through the shared logger printer into a PDF and reads the PDF back to check the font,
 * page breaks, titles, box tables and how failures are reported. init gives every test a fresh
 * PrintWorkspace and routes shown errors into a RecordingDisplay, so a test can check that exactly
 * one error appeared or that none did. ScriptedPrompts are installed only around the calls that
 * may raise a message, and they are removed before any check can return early. Tests that need a
 * printer that will not start, or one that prints to a file, change the output file name and
 * format of LoggerPrinter themselves.
 */
#include <QFontMetricsF>
#include <QPrintDialog>
#include <QPrinter>
#include <QtTest>
#include <memory>

#include "base/error_table.h"
#include "base/prompts.h"
#include "base/show_error.h"
#include "loggers/ui/print_font.h"
#include "loggers/ui/text_printing.h"
#include "print_fixture.h"
#include "support/file_bytes.h"
#include "support/recording_display.h"
#include "support/scripted_prompts.h"

using namespace korvex;
using namespace korvex::test;

namespace {

// Logger fixture used by the tests that print a whole logger with PrintLoggerFile.
const QString kLogger = QStringLiteral(KORVEX_TEST_FIXTURES "/printed_type4.log");

QString NumberedLine(int number) {
    return QStringLiteral("line %1 of the print file").arg(number, 3, 10, QLatin1Char('0'));
}

// A print file of `count` numbered lines, with CR LF like every file the program writes.
QByteArray NumberedLines(int count) {
    QByteArray text;
    for (int number = 1; number <= count; ++number) {
        // toLatin1 loses nothing here because the text is plain ASCII.
        text += NumberedLine(number).toLatin1() + "\r\n";
    }
    return text;
}

QStringList NonEmptyLines(const QString& page) {
    // Splitting on LF leaves an empty entry after a trailing LF and for every blank line. Only
    // exactly empty entries are removed, so a line holding only blanks would still be counted.
    QStringList lines = page.split(QLatin1Char('\n'));
    lines.removeAll(QString());
    return lines;
}

}  // namespace

class TextPrintingTest : public QObject {
    Q_OBJECT

  private slots:
    void init() {
        // A new workspace per test means PDFs and temp files from an earlier test cannot be
        // mistaken for this test's output.
        work_ = std::make_unique<PrintWorkspace>();
        display_.Clear();
        // Shown errors are recorded in display_ so tests can compare them.
        SetErrorDisplay(&display_);
    }

    // Unhooks the recording display, so errors raised after the test do not land in it.
    void cleanup() { SetErrorDisplay(nullptr); }

    // The box table lines up only when letters, blanks and box lines are equally wide.
    void printFontIsFixedPitchAtTheChosenSize() {
        SetPrintFontSize(9);
        const QFont font = LoggerPrintFont();
        QCOMPARE(font.pointSize(), 9);
        // The metrics are taken on the printer device, so the widths are in printer units, not
        // screen pixels.
        const QFontMetricsF metrics(font, &LoggerPrinter());
        const qreal width = metrics.horizontalAdvance(QChar(u'W'));
        // A narrow letter, a blank, a box vertical and a box cross must each advance as far as the
        // wide W. QCOMPARE on qreal allows only a fuzzy difference.
        for (const char16_t character : {u'i', u' ', u'\u2502', u'\u253C'}) {
            QCOMPARE(metrics.horizontalAdvance(QChar(character)), width);
        }
    }

    // The k-th line of a page has its top at 80 + k x h; a line whose top would pass the page
    // height less 160 starts the next page.
    void linesFollowThePageRule_data() {
        QTest::addColumn<int>("fontSize");
        // Two sizes show that the page length follows the font rather than a fixed line count.
        QTest::newRow("6 points") << 6;
        QTest::newRow("12 points") << 12;
    }
    void linesFollowThePageRule() {
        QFETCH(int, fontSize);
        SetPrintFontSize(fontSize);
        const QString printPath = work_->FilePath(QStringLiteral("many.txt"));
        const int lineCount = 400;
        QVERIFY(WriteBytes(printPath, NumberedLines(lineCount)));

        QVERIFY(PrintTextFile(printPath));

        // h = fontSize × dpi / 72 turns points into printer units: at 1200 dpi, 12 points give 200
        // units and 6 points give 100.
        QPrinter& printer = LoggerPrinter();
        // h: the font's height in printer units.
        const int lineHeight = fontSize * printer.resolution() / 72;
        // The last line that fits has 80 + k·h ≤ height − 160, that is k ≤ (height − 240)/h. k
        // counts from 0, hence the +1. With h = 200 and a page of height H, (H − 240)/200 + 1
        // lines fit.
        const int linesPerPage = (printer.height() - 240) / lineHeight + 1;
        const QStringList pages = PdfPageTexts(work_->printedPdf);
        // Ceiling division, so a partly filled last page still counts; for example, 400 lines at
        // 150 per page make 3 pages.
        QCOMPARE(pages.size(), (lineCount + linesPerPage - 1) / linesPerPage);
        QStringList printed;
        for (int page = 0; page < pages.size(); ++page) {
            const QStringList lines = NonEmptyLines(pages[page]);
            // Only the last page may hold fewer lines, so it is left out of the full-page check.
            if (page + 1 < pages.size()) {
                QCOMPARE(lines.size(), linesPerPage);
            }
            printed += lines;
        }
        QStringList expected;
        for (int number = 1; number <= lineCount; ++number) {
            expected << NumberedLine(number);
        }
        // The pages joined must give every numbered line once and in order, so nothing is lost or
        // repeated at a break.
        QCOMPARE(printed, expected);

        // At the printer's 1200 dpi, h is the font size in points: every page starts at the
        // same place and its lines follow h apart.
        const QList<QList<double>> tops = PdfWordTops(work_->printedPdf, QStringLiteral("line"));
        QCOMPARE(tops.size(), pages.size());
        // value(0) yields 0.0 instead of failing on an empty first page; the isEmpty check below
        // then fails the test.
        const double firstTop = tops[0].value(0);
        for (const QList<double>& page : tops) {
            QVERIFY(!page.isEmpty());
            for (qsizetype k = 0; k < page.size(); ++k) {
                // The k-th top on every page equals the first page's first top plus k × fontSize,
                // within 0.01, so each page restarts at the same height.
                QVERIFY(qAbs(page[k] - (firstTop + k * fontSize)) < 0.01);
            }
        }
    }

    // The same 300 lines are printed at 6 and then at 12 points to the same PDF path, and only the
    // first page of each print is counted.
    void largerFontFitsFewerLinesOnAPage() {
        const QString printPath = work_->FilePath(QStringLiteral("many.txt"));
        QVERIFY(WriteBytes(printPath, NumberedLines(300)));
        SetPrintFontSize(6);
        QVERIFY(PrintTextFile(printPath));
        const qsizetype smallLines = NonEmptyLines(PdfPageTexts(work_->printedPdf).value(0)).size();
        SetPrintFontSize(12);
        QVERIFY(PrintTextFile(printPath));
        const qsizetype largeLines = NonEmptyLines(PdfPageTexts(work_->printedPdf).value(0)).size();
        // A count of zero at 12 points means nothing was read back, so it fails even though it is
        // smaller.
        QVERIFY2(
            largeLines > 0 && largeLines < smallLines,
            qPrintable(
                QStringLiteral("%1 lines at 12 points, %2 at 6").arg(largeLines).arg(smallLines)));
    }

    void loggerPrintCarriesItsTitleAndBoxTable() {
        PrintLoggerFile(12, kLogger, work_->dirs);

        const QString printed = work_->PrintedPdf(QStringLiteral("DATALOGGER 12"));
        // The logger heading must reach the PDF's Title field, not only the page text.
        QCOMPARE(PdfInfoField(printed, QStringLiteral("Title")), QStringLiteral("DATALOGGER 12"));
        const QString page = PdfTablePage(printed);
        QVERIFY2(page.contains(QStringLiteral("DATALOGGER 12")), qPrintable(page));
        QVERIFY2(page.contains(QStringLiteral("LOCATION=Dach Z\u00FCrich")), qPrintable(page));
        // The left and middle pieces of the top, header, separator and bottom rows are checked as
        // runs; on the right side only the end pieces are checked.
        for (const QString& boxLine :
             {QStringLiteral("┌──────────┬"), QStringLiteral("│CHANNEL   │"),
              QStringLiteral("├──────────┼"), QStringLiteral("┤"), QStringLiteral("└──────────┴"),
              QStringLiteral("┘")}) {
            QVERIFY2(page.contains(boxLine), qPrintable(boxLine));
        }
        // The intermediate text file, named after logger 12, stays in temp after printing.
        QVERIFY(QFile::exists(work_->FilePath(QStringLiteral("temp/print12.txt"))));
        // A good print shows no error at all.
        QVERIFY(display_.shown.empty());
    }

    void printSetupChoosesTheLoggerPrinter() {
        QPrinter* chosen = nullptr;
        // The callback receives the dialog and returns 0 at once, so no window waits for input. If
        // the dialog is not a QPrintDialog, chosen stays null and the compare fails.
        ShowPrintSetup(nullptr, [&chosen](QDialog& dialog) {
            if (auto* printDialog = qobject_cast<QPrintDialog*>(&dialog)) {
                chosen = printDialog->printer();
            }
            return 0;
        });
        QCOMPARE(chosen, &LoggerPrinter());
    }

    void noJobForAFileThatCannotBeOpened() {
        // A file that cannot be opened gives false and must not leave a PDF behind.
        QVERIFY(!PrintTextFile(work_->FilePath(QStringLiteral("missing.txt"))));
        QVERIFY(!QFile::exists(work_->printedPdf));
    }

    // What an earlier print left under the same number never goes out for another logger.
    void loggerThatCannotBeOpenedPrintsNothing() {
        QVERIFY(QDir(work_->root.path()).mkpath(QStringLiteral("temp")));
        // An old temp/print12.txt is laid down under the same logger number, so printing it by
        // mistake would produce a PDF.
        QVERIFY(WriteBytes(work_->FilePath(QStringLiteral("temp/print12.txt")), "old print\r\n"));

        PrintLoggerFile(12, work_->FilePath(QStringLiteral("missing.log")), work_->dirs);

        // No PDF in the workspace root means the old text was not printed.
        QCOMPARE(QDir(work_->root.path()).entryList({"*.pdf"}, QDir::Files), QStringList());
        // Exactly one error is shown: the unable-to-open text.
        QCOMPARE(display_.shown, std::vector<std::string>{*ErrorText(err::kUnableToOpenFile)});
    }

    // A printer that will not start (none installed) is said, not passed over in silence.
    void printerThatWillNotStartIsSaid() {
        // A folder that does not exist makes the output file impossible to open, so the job cannot
        // start.
        LoggerPrinter().setOutputFileName(work_->FilePath(QStringLiteral("no folder/out.pdf")));
        ScriptedPrompts prompts;
        SetPrompts(&prompts);

        const int result = PrintLoggerFile(12, kLogger, work_->dirs);

        // Reset before any check, because a failing QCOMPARE returns from the test and would leave
        // the global pointing at the destroyed prompts.
        SetPrompts(nullptr);
        QCOMPARE(result, kPrintNotStarted);
        QCOMPARE(prompts.messages.size(), std::size_t{1});
        // The message names the logger heading first.
        QVERIFY(prompts.messages.front().starts_with("DATALOGGER 12 was not printed"));
    }

    // Without a printer the job cannot start; choosing to print into a file in Print Setup then
    // makes the next print go out.
    void failedPrintNeverBlocksTheNext() {
        // With no output file the job is left for a system printer.
        LoggerPrinter().setOutputFileName(QString());
        ScriptedPrompts prompts;
        SetPrompts(&prompts);
        const int failed = PrintLoggerFile(12, kLogger, work_->dirs);
        // Setting PDF format and a file name, as choosing print-to-file would, must let the very
        // next print go out.
        LoggerPrinter().setOutputFormat(QPrinter::PdfFormat);
        LoggerPrinter().setOutputFileName(work_->printedPdf);
        const int printed = PrintLoggerFile(12, kLogger, work_->dirs);
        SetPrompts(nullptr);

        QCOMPARE(failed, kPrintNotStarted);
        QCOMPARE(printed, 0);
        QVERIFY(PdfPageTexts(work_->PrintedPdf(QStringLiteral("DATALOGGER 12")))
                    .join(QString())
                    .contains(QStringLiteral("DATALOGGER 12")));
        // One message in all: the failed print is reported and the successful one is silent.
        QCOMPARE(prompts.messages.size(), std::size_t{1});
    }

  private:
    // Recreated in init for every test.
    std::unique_ptr<PrintWorkspace> work_;
    RecordingDisplay display_;
};

// QTEST_MAIN builds a full GUI application, which fonts and printing need.
QTEST_MAIN(TextPrintingTest)
#include "test_text_printing.moc"
