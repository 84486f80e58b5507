/*
 * Tests ExportLoggerCsv, which reads a logger file and writes a CRLF table. The table starts with
 * kTitleRow and has one row per measurement, with the logger's header values repeated in each row.
 * Export returns the written lines, or an empty list when the export returns anything but 0.
 * Fixtures cover each logger type, several loggers in one file, damaged rows and changed header
 * lines. A limited file size stands in for a full disk.
 */
#include <QTemporaryDir>
#include <QtTest>

#include "base/error_table.h"
#include "logger_fixtures.h"
#include "loggers/csv_export.h"
#include "support/file_bytes.h"
#include "support/file_size_limit.h"

using namespace korvex;
using namespace korvex::test;

namespace {

// 25 columns. Each measured value is followed by a MARK column that holds '<' or '>' when the
// logger marked the value.
const QByteArray kTitleRow =
    "LOGGER,LOCATION,DATE,TIME,UNITS,THRESHOLD,CHANNEL,FREQUENCY,BANDWIDTH,OFFSET,MODULATION,"
    "SYSTEM,SYMBOL RATE,LEVEL,LEVEL MARK,V/A,V/A MARK,C/N,C/N MARK,CHANNEL POWER,"
    "CHANNEL POWER MARK,MER OR C/N DIGITAL,MER OR C/N DIGITAL MARK,BER,BER MARK";

// The lines of the table made from `logger`; none when the export failed.
QByteArrayList Export(const QTemporaryDir& dir, const QString& logger) {
    // The table is written inside the temporary directory, so it goes away with dir.
    const QString csv = dir.filePath("logger.csv");
    return ExportLoggerCsv(logger, csv) == 0 ? test::ReadCrLfLines(csv) : QByteArrayList();
}

}  // namespace

class CsvExportTest : public QObject {
    Q_OBJECT

  private slots:
    // row counts data lines from 1, after the title row. Type 2 and type 3 fill LEVEL, V/A and
    // C/N, while digital rows fill CHANNEL POWER, MER and BER. A type 1 digital row comes out in
    // the same columns as type 3.
    void rowsOfEachType_data() {
        QTest::addColumn<QString>("logger");
        QTest::addColumn<int>("row");
        QTest::addColumn<QByteArray>("line");
        QTest::newRow("type 2 level below the threshold")
            << "type2.log" << 1
            << QByteArray("3,,24/12/2026,14:05:30,dBm,,E05,175.25,7.00,0.00,,,,35,<,12,,45,,,,,,,");
        QTest::newRow("type 2 C/N digital")
            << "type2.log" << 2
            << QByteArray("3,,24/12/2026,14:05:30,dBm,,S10,168.00,8.00,0.00,,,,,,,,,,-51,,35,,,");
        QTest::newRow("type 3 V/A above the range, C/N below 0")
            << "type3.log" << 1
            << QByteArray(
                   "5,Mast,02/03/"
                   "2026,09:15:00,dBmV,-25,E05,175.25,7.00,0.00,,,,40,,30,>,0,<,,,,,,");
        QTest::newRow("type 3 negative level below the threshold")
            << "type3.log" << 2
            << QByteArray(
                   "5,Mast,02/03/2026,09:15:00,dBmV,-25,E06,182.25,7.00,0.00,,,,-25,<,,,,,,,,,,");
        QTest::newRow("type 3 digital channel")
            << "type3.log" << 3
            << QByteArray(
                   "5,Mast,02/03/"
                   "2026,09:15:00,dBmV,-25,C21,474.00,8.00,0.00,QAM64,DVB-C,6900,,,,,,,12,,33,,,");
        QTest::newRow("type 1 digital channel, in the columns of type 3")
            << "type1.log" << 3
            << QByteArray(
                   "6,Mast,02/03/"
                   "2026,09:15:00,dBmV,-25,C21,474.00,8.00,0.00,QAM64,DVB-C,6900,,,,,,,12,,33,,,");
        QTest::newRow("type 3 level above the range")
            << "type3.log" << 4
            << QByteArray(
                   "5,Mast,02/03/2026,09:15:00,dBmV,-25,E07,189.25,7.00,0.00,,,,60,>,8,,47,,,,,,,");
        QTest::newRow("type 4 channel power below the threshold")
            << "type4.log" << 1
            << QByteArray(
                   "7,Roof "
                   "A,24/12/"
                   "2026,14:05:30,dBuV,35,C21,474.00,8.00,0.00,QAM64,DVB-C,6900,,,,,,,35,<,,,,");
        QTest::newRow("type 4 MER above, BER below")
            << "type4.log" << 2
            << QByteArray(
                   "7,Roof "
                   "A,24/12/"
                   "2026,14:05:30,dBuV,35,C22,482.00,8.00,0.00,QAM256,DVB-C,6875,,,,,,,62,,38,>,0."
                   "0E-7,<");
        QTest::newRow("type 4 unlocked, BER above")
            << "type4.log" << 3
            << QByteArray(
                   "7,Roof "
                   "A,24/12/"
                   "2026,14:05:30,dBuV,35,C23,490.00,8.00,-0.02,QAM64,DVB-C,6900,,,,,,,120,>,,UL,1."
                   "2E-5,>");
    }
    void rowsOfEachType() {
        QFETCH(QString, logger);
        QFETCH(int, row);
        QFETCH(QByteArray, line);
        QTemporaryDir dir;
        const QByteArrayList lines = Export(dir, Fixture(logger));
        // Checked first so that lines.at(row) below stays in range.
        QVERIFY(lines.size() > row);
        QCOMPARE(lines.front(), kTitleRow);
        QCOMPARE(lines.at(row), line);
    }

    // Each logger's rows end where the next logger begins, though its plan has more channels.
    void multipleLoggerFileGivesEveryLogger() {
        // Logger 3 gives two rows, then logger 9 from "Hall" in dBm gives its own two.
        QTemporaryDir dir;
        QCOMPARE(Export(dir, Fixture("multiple.log")),
                 QByteArrayList({
                     kTitleRow,
                     "3,,02/03/2026,09:15:00,dBuV,,E05,175.25,7.00,0.00,,,,35,<,12,,45,,,,,,,",
                     "3,,02/03/2026,09:15:00,dBuV,,S10,168.00,8.00,0.00,,,,,,,,,,-51,,,,,",
                     "9,Hall,02/03/"
                     "2026,09:15:00,dBm,-75,C22,482.00,8.00,0.00,QAM256,DVB-C,6875,,,,,,,-48,,38,>,"
                     "0.0E-7,<",
                     "9,Hall,02/03/"
                     "2026,09:15:00,dBm,-75,C25,506.00,8.00,0.00,QAM64,DVB-C,6900,,,,,,,-75,<,,,,",
                 }));
    }

    // Rows past "CHANNEL NUMBER" and lines that measure nothing are not measurements.
    void damagedRowsAreLeftOut() {
        // Only the title and two rows survive. The first row's bandwidth is empty, and a location
        // longer than thirty characters is kept whole.
        QTemporaryDir dir;
        const QByteArrayList lines = Export(dir, Fixture("damaged.log"));
        QCOMPARE(lines.size(), 3);
        QVERIFY(
            lines.at(1).startsWith("7b,A location much longer than thirty characters,"
                                   "24/12/2026,14:05:30,dBmV,,C21,474.00,,"));
        QVERIFY(
            lines.at(2).startsWith("7b,A location much longer than thirty characters,"
                                   "24/12/2026,14:05:30,dBmV,,C22,482.00,8.00,"));
    }

    // Header values in every row: trimmed, quoted by RFC 4180, UTF-8, never a formula; a
    // threshold only where the logger has one.
    void headerCells_data() {
        // Each row replaces one header line of the type 4 fixture and gives the expected start of
        // the first data row. Quotes are doubled inside a quoted cell. A cell starting with '='
        // gets a leading apostrophe. Latin-1 bytes come out as their UTF-8 pairs. "OFF" leaves the
        // threshold cell empty, while an empty threshold is written as 0.
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QByteArray>("changed");
        QTest::addColumn<QByteArray>("rowStart");
        const QByteArray location = "LOCATION=Roof A";
        const QByteArray threshold = "THRESHOLD LEVEL=35";
        QTest::newRow("padded location")
            << location << QByteArray("LOCATION=  Roof A  ") << QByteArray("7,Roof A,24/12/2026,");
        QTest::newRow("comma and quote")
            << location << QByteArray("LOCATION=Mast 3, \"north\" side")
            << QByteArray("7,\"Mast 3, \"\"north\"\" side\",24/12/2026,");
        QTest::newRow("starts like a formula")
            << location << QByteArray("LOCATION==HYPERLINK(\"x\")")
            << QByteArray("7,\"'=HYPERLINK(\"\"x\"\")\",24/12/2026,");
        QTest::newRow("Latin-1") << location
                                 << QByteArray(
                                        "LOCATION=Stra\xDF"
                                        "e S\xFC"
                                        "d")
                                 << QByteArray(
                                        "7,Stra\xC3\x9F"
                                        "e S\xC3\xBC"
                                        "d,24/12/2026,");
        QTest::newRow("no threshold") << threshold << QByteArray("THRESHOLD LEVEL=OFF")
                                      << QByteArray("7,Roof A,24/12/2026,14:05:30,dBuV,,C21,");
        QTest::newRow("threshold 0 in the logger's units, written as nothing")
            << threshold << QByteArray("THRESHOLD LEVEL=")
            << QByteArray("7,Roof A,24/12/2026,14:05:30,dBuV,0,C21,");
        QTest::newRow("padded threshold")
            << threshold << QByteArray("THRESHOLD LEVEL= -25 ")
            << QByteArray("7,Roof A,24/12/2026,14:05:30,dBuV,-25,C21,");
    }
    void headerCells() {
        QFETCH(QByteArray, line);
        QFETCH(QByteArray, changed);
        QFETCH(QByteArray, rowStart);
        QTemporaryDir dir;
        // Four lines: the title and the three rows of the type 4 fixture.
        const QByteArrayList lines = Export(dir, ChangedFixture(dir, line, changed));
        QCOMPARE(lines.size(), 4);
        QVERIFY2(lines.at(1).startsWith(rowStart), lines.at(1));
    }

    // Both a missing file and a file without column titles give kUnableToOpenFile and leave no
    // table behind.
    void unreadableLoggerFiles_data() {
        QTest::addColumn<QString>("logger");
        QTest::newRow("missing") << "missing.log";
        QTest::newRow("no column titles") << "no_titles.log";
    }
    void unreadableLoggerFiles() {
        QFETCH(QString, logger);
        QTemporaryDir dir;
        const QString csv = dir.filePath("logger.csv");
        QCOMPARE(ExportLoggerCsv(Fixture(logger), csv), err::kUnableToOpenFile);
        QVERIFY(!QFile::exists(csv));
    }

    void failedWriteKeepsTheOlderTable() {
        QTemporaryDir dir;
        const QString csv = dir.filePath("logger.csv");
        const QByteArray older = "LOGGER\r\n7\r\n";
        QVERIFY(test::WriteBytes(csv, older));
        {
            // While diskFull is in scope, files cannot grow beyond 64 bytes, so the whole
            // multiple-logger table cannot be saved.
            const test::FileSizeLimit diskFull(64);
            QCOMPARE(ExportLoggerCsv(Fixture("multiple.log"), csv), err::kUnableToSaveFile);
        }
        // The earlier table is unchanged, and no other file is left in the directory.
        QCOMPARE(test::ReadBytes(csv), older);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList({"logger.csv"}));
    }
};

QTEST_GUILESS_MAIN(CsvExportTest)
#include "test_csv_export.moc"
