/*
 * Tests the logger PDF export against a fixture file and against generated longer ones. Each test
 * writes its PDF into a fresh PrintWorkspace and reads it back as per-page text, checking the box
 * table, the closing chart page, page breaks that match the ordinary print at two font sizes, the
 * simulated-run footer, and that failed exports leave neither a PDF nor temp files.
 */
#include <QPrinter>
#include <QtTest>
#include <memory>

#include "base/error_table.h"
#include "loggers/ui/pdf_export.h"
#include "loggers/ui/print_font.h"
#include "loggers/ui/text_printing.h"
#include "print_fixture.h"
#include "support/file_bytes.h"

using namespace korvex;
using namespace korvex::test;

namespace {

// Two pages of report come from this fixture: the table, then the chart.
const QString kLogger = QStringLiteral(KORVEX_TEST_FIXTURES "/printed_type4.log");

// The fixture's logger with `extra` more digital rows, enough for a report of several pages.
QByteArray LongLogger(int extra) {
    // Rows are appended after the fixture's bytes, numbered from 5, so LongLogger(136) adds rows 5
    // to 140.
    QByteArray logger = ReadBytes(kLogger);
    for (int number = 5; number < 5 + extra; ++number) {
        // The number is right-justified to six characters, so 5 becomes five blanks then "5", and
        // each row ends in CRLF.
        logger += QByteArray::number(number).rightJustified(6) +
                  ",    C30,   554.00,     8.00,  0.00,     QAM64,DVB-C,      6900,     ,     ,  "
                  "   ,           71,   34,3.2E-6\r\n";
    }
    return logger;
}

QString Unspaced(QString text) {
    // Every whitespace character is removed, so "Level / Ch.Pwr (dBuV)" and the chart text compare
    // as "Level/Ch.Pwr(dBuV)".
    return text.remove(QRegularExpression(QStringLiteral("\\s")));
}

// A rule of the 13-column table, 10 "─" to a column.
QString TableRule(char16_t left, char16_t junction, char16_t right) {
    // The rule is 1 + 13 × 10 + 12 junctions + 1 = 144 characters long.
    const QStringList cells(13, QString(10, QChar(u'─')));
    return QChar(left) + cells.join(QChar(junction)) + QChar(right);
}

}  // namespace

class PdfExportTest : public QObject {
    Q_OBJECT

  private slots:
    // This runs before every test function, so each test starts from an empty workspace and its
    // own report.pdf path.
    void init() {
        work_ = std::make_unique<PrintWorkspace>();
        pdfPath_ = work_->FilePath(QStringLiteral("report.pdf"));
    }

    void reportShowsTheBoxTableWithEveryColumn() {
        QCOMPARE(ExportLoggerPdf(kLogger, pdfPath_, work_->dirs, {}), 0);

        QCOMPARE(PdfPageTexts(pdfPath_).size(), 2);
        const QString page = PdfTablePage(pdfPath_);
        const QStringList headings = {"CHANNEL",    "FREQUENCY", "BW",    "OFFSET", "MOD",
                                      "SYSTEM",     "S.R.",      "LEVEL", "V/A",    "C/N",
                                      "CHAN.POWER", "MER",       "BER"};
        for (const QString& heading : headings) {
            // Each heading is padded to the 10-character cell, so "BW" must appear as "│BW
            // │".
            QVERIFY2(page.contains(QChar(u'│') + heading.leftJustified(10) + QChar(u'│')),
                     qPrintable(heading));
        }
        QVERIFY(page.contains(TableRule(u'┌', u'┬', u'┐')));
        QVERIFY(page.contains(TableRule(u'├', u'┼', u'┤')));
        QVERIFY(page.contains(TableRule(u'└', u'┴', u'┘')));
        QVERIFY(page.contains(QStringLiteral("│C23       │490.00    │8.00      │-0.02     │")));
        // The ü checks that non-ASCII text in the header survives into the PDF.
        QVERIFY(page.contains(QStringLiteral("LOCATION=Dach Z\u00FCrich")));
    }

    void reportEndsWithTheChart() {
        QCOMPARE(ExportLoggerPdf(kLogger, pdfPath_, work_->dirs, {}), 0);

        // The blanks pdftotext reads in the upright value axis title depend on the font.
        const QString chart = Unspaced(PdfPageTexts(pdfPath_).last());
        for (const QString& text : QStringList{"DATALOGGER 12", "E05", "C21", "C22", "C23",
                                               "Threshold 35 dBuV", "Level / Ch.Pwr (dBuV)"}) {
            QVERIFY2(chart.contains(Unspaced(text)), qPrintable(text));
        }
        // No table bar on the last page means the table did not run over onto the chart.
        QVERIFY(!chart.contains(QChar(u'│')));
    }

    // The view does not show a multiple-logger file, and neither is there a chart of one.
    void multipleLoggerReportHasNoChart() {
        const QString loggerPath = work_->FilePath(QStringLiteral("multiple.log"));
        // Only the DEVICE line changes, so the logger is otherwise the same fixture.
        QVERIFY(WriteBytes(loggerPath, ReadBytes(kLogger).replace("DEVICE=KORVEX-12",
                                                                  "DEVICE=MULTIPLE LOGGER FILE")));

        QCOMPARE(ExportLoggerPdf(loggerPath, pdfPath_, work_->dirs, {}), 0);
        PrintLoggerFile(12, loggerPath, work_->dirs);

        // Equal pages, with none added after the print's, show that no chart was appended.
        QCOMPARE(PdfPageTexts(pdfPath_),
                 PdfPageTexts(work_->PrintedPdf(QStringLiteral("DATALOGGER 12"))));
    }

    // The report breaks its pages where the print does, at either font size.
    void reportIsThePrintPageForPage_data() {
        QTest::addColumn<int>("fontSize");
        QTest::newRow("6 points") << 6;
        QTest::newRow("12 points") << 12;
    }
    void reportIsThePrintPageForPage() {
        QFETCH(int, fontSize);
        // The size is set before both the export and the print, so they lay out with the same
        // font.
        SetPrintFontSize(fontSize);
        const QString loggerPath = work_->FilePath(QStringLiteral("long.log"));
        QVERIFY(WriteBytes(loggerPath, LongLogger(136)));

        QCOMPARE(ExportLoggerPdf(loggerPath, pdfPath_, work_->dirs, {}), 0);
        PrintLoggerFile(12, loggerPath, work_->dirs);

        const QStringList report = PdfPageTexts(pdfPath_);
        QVERIFY(report.size() > 2);
        // Every page but the last, which is the chart, must match the print page for page.
        QCOMPARE(report.mid(0, report.size() - 1),
                 PdfPageTexts(work_->PrintedPdf(QStringLiteral("DATALOGGER 12"))));
    }

    // A report made against the simulated instrument says so at the foot of every page, below
    // the table; a real one says nothing of it.
    void simulatedRunIsMarkedOnEveryPage() {
        const QString loggerPath = work_->FilePath(QStringLiteral("long.log"));
        QVERIFY(WriteBytes(loggerPath, LongLogger(136)));

        QCOMPARE(
            ExportLoggerPdf(loggerPath, pdfPath_, work_->dirs, {.title = {}, .simulated = true}),
            0);
        const QStringList pages = PdfPageTexts(pdfPath_);
        // One list of the tops of the word "simulated" per page, which should be one list for each
        // page.
        const QList<QList<double>> footers = PdfWordTops(pdfPath_, QStringLiteral("simulated"));
        // The paper's margin below the part of the page the print fills.
        const double marginTop =
            LoggerPrinter().pageLayout().paintRect(QPageLayout::Point).bottom();
        QVERIFY(pages.size() > 2);
        QCOMPARE(footers.size(), pages.size());
        for (int page = 0; page < pages.size(); ++page) {
            QVERIFY(pages[page].contains(QString::fromLatin1(kSimulatedReportFooter)));
            QCOMPARE(footers[page].size(), 1);
            QVERIFY(footers[page].first() >= marginTop);
        }

        // The same logger is exported again without the flag, overwriting the PDF.
        QCOMPARE(ExportLoggerPdf(loggerPath, pdfPath_, work_->dirs, {}), 0);
        QVERIFY(!PdfPageTexts(pdfPath_).join(QString()).contains(QStringLiteral("simulated")));
    }

    void failuresLeaveNoReport_data() {
        QTest::addColumn<QString>("logger");
        QTest::addColumn<QString>("pdf");
        QTest::addColumn<int>("result");
        // A missing logger gives an open error; a missing folder, or a PDF path that is a folder,
        // gives a save error.
        QTest::newRow("logger missing") << "missing.log"
                                        << "report.pdf" << err::kUnableToOpenFile;
        QTest::newRow("folder missing") << ""
                                        << "no/such/report.pdf" << err::kUnableToSaveFile;
        QTest::newRow("pdf names a folder") << ""
                                            << "folder" << err::kUnableToSaveFile;
    }
    void failuresLeaveNoReport() {
        QFETCH(QString, logger);
        QFETCH(QString, pdf);
        QFETCH(int, result);
        // mkpath also succeeds when the folder already exists, so every row has it.
        QVERIFY(QDir(work_->root.path()).mkpath(QStringLiteral("folder")));
        // An empty logger column means that the valid fixture is used, so only the PDF path can
        // fail.
        const QString loggerPath = logger.isEmpty() ? kLogger : work_->FilePath(logger);

        QCOMPARE(ExportLoggerPdf(loggerPath, work_->FilePath(pdf), work_->dirs, {}), result);

        QVERIFY(!QFile::exists(pdfPath_));
        // The failed save must leave the folder it was pointed at still a folder.
        QVERIFY(QFileInfo(work_->FilePath(QStringLiteral("folder"))).isDir());
        // A failed export must leave no files behind in the workspace's temp folder.
        QCOMPARE(QDir(work_->FilePath(QStringLiteral("temp"))).entryList(QDir::Files),
                 QStringList());
    }

  private:
    // Replaced in init, which destroys the previous test's workspace.
    std::unique_ptr<PrintWorkspace> work_;
    QString pdfPath_;
};

QTEST_MAIN(PdfExportTest)
#include "test_pdf_export.moc"
