/*
 * Checks reading a whole logger file into LoggerContents. ReadLoggerFile fills the header values
 * and one MeasurementCells per row from fixture files, and it returns 0 on success or an error
 * code from the error table. Rows are compared through the grid's column list, so the cells that a
 * logger type does not fill must come back empty.
 */
#include <QTemporaryDir>
#include <QtTest>

#include "base/error_table.h"
#include "logger_fixtures.h"
#include "loggers/logger_reading.h"

using namespace korvex;
using namespace korvex::test;

namespace {

// A row's cells in the grid's columns.
QByteArrayList Cells(const MeasurementCells& row) {
    // kRowCells holds pointers to MeasurementCells members, which gives the cells in grid column
    // order.
    QByteArrayList cells;
    for (const RowCell& column : kRowCells) {
        cells << QByteArray::fromStdString(row.*column.cell);
    }
    return cells;
}

}  // namespace

class LoggerReadingTest : public QObject {
    Q_OBJECT

  private slots:
    void readsATypeFourLogger() {
        LoggerContents contents;
        QCOMPARE(ReadLoggerFile(Fixture("type4.log"), contents), 0);
        const LoggerHeaderValues& header = contents.header;
        QCOMPARE(header.loggerNumber, std::string("7"));
        QCOMPARE(header.location, std::string("Roof A"));
        QCOMPARE(header.time, std::string("14:05:30"));
        QCOMPARE(header.date, std::string("24/12/2026"));
        QCOMPARE(header.audioCarrier, std::string("FM"));
        QCOMPARE(header.audioFrequency, std::string("5.50"));
        QCOMPARE(header.units, std::string("dBuV"));
        QCOMPARE(header.threshold, std::string("35"));
        QCOMPARE(header.channelPlanName, std::string("EURO"));
        QCOMPARE(header.channelPlanNumber, std::string("3"));
        QCOMPARE(header.loggerType, 4);
        QCOMPARE(contents.rows.size(), std::size_t{3});
        // The type 4 grid order is channel, frequency, bandwidth, offset, modulation, annex,
        // symbol rate, three analog cells, channel power, MER and BER.
        QCOMPARE(Cells(contents.rows[1]),
                 QByteArrayList({"C22", "482.00", "8.00", "0.00", "QAM256", "DVB-C", "6875", "", "",
                                 "", "62", ">38", "<0.0E-7"}));
    }

    void aTypeTwoLoggerFillsItsOwnColumns() {
        LoggerContents contents;
        QCOMPARE(ReadLoggerFile(Fixture("type2.log"), contents), 0);
        QCOMPARE(contents.rows.size(), std::size_t{2});
        // A type 2 row fills the analog level, V/A and C/N; its last two file columns go into
        // channel power and MER.
        QCOMPARE(Cells(contents.rows[0]), QByteArrayList({"E05", "175.25", "7.00", "0.00", "", "",
                                                          "", "<35", "12", "45", "", "", ""}));
        QCOMPARE(Cells(contents.rows[1]), QByteArrayList({"S10", "168.00", "8.00", "0.00", "", "",
                                                          "", "", "", "", "-51", "35", ""}));
    }

    // Type 1 has the columns of type 3 in the file.
    void aTypeOneLoggerFillsTheModulationColumns() {
        LoggerContents contents;
        QCOMPARE(ReadLoggerFile(Fixture("type1.log"), contents), 0);
        QCOMPARE(contents.header.loggerType, 1);
        QCOMPARE(Cells(contents.rows[0]), QByteArrayList({"E05", "175.25", "7.00", "0.00", "", "",
                                                          "", "40", ">30", "<0", "", "", ""}));
        QCOMPARE(Cells(contents.rows[2]),
                 QByteArrayList({"C21", "474.00", "8.00", "0.00", "QAM64", "DVB-C", "6900", "", "",
                                 "", "12", "33", ""}));
    }

    void rowsStopAtTheChannelNumber_data() {
        QTest::addColumn<QByteArray>("channelNumber");
        QTest::addColumn<int>("rows");
        // The fixture has three rows, and the CHANNEL NUMBER line caps how many are read when it
        // is smaller.
        QTest::newRow("fewer than the rows") << QByteArray("2") << 2;
        // A larger count or a count that is not a number keeps every row that the file has.
        QTest::newRow("more than the rows") << QByteArray("5") << 3;
        QTest::newRow("not a number") << QByteArray("x") << 3;
    }
    void rowsStopAtTheChannelNumber() {
        QFETCH(QByteArray, channelNumber);
        QFETCH(int, rows);
        QTemporaryDir dir;
        const QString path =
            ChangedFixture(dir, "CHANNEL NUMBER=3", "CHANNEL NUMBER=" + channelNumber);
        LoggerContents contents;
        QCOMPARE(ReadLoggerFile(path, contents), 0);
        QCOMPARE(static_cast<int>(contents.rows.size()), rows);
    }

    // A typed location names no other key.
    void locationTextIsOnlyTheLocation() {
        QTemporaryDir dir;
        const QString path =
            ChangedFixture(dir, "LOCATION=Roof A", "LOCATION=Old TIME Hall, DATE 1 UNITS=x");
        LoggerContents contents;
        QCOMPARE(ReadLoggerFile(path, contents), 0);
        QCOMPARE(contents.header.location, std::string("Old TIME Hall, DATE 1 UNITS=x"));
        QCOMPARE(contents.header.time, std::string("14:05:30"));
        QCOMPARE(contents.header.date, std::string("24/12/2026"));
        QCOMPARE(contents.header.units, std::string("dBuV"));
    }

    void refusedFiles_data() {
        QTest::addColumn<QByteArray>("from");
        QTest::addColumn<QByteArray>("to");
        QTest::addColumn<int>("code");
        // A file of many loggers is refused with its own code instead of being read as one logger.
        QTest::newRow("multiple-logger file")
            << QByteArray("DEVICE=KORVEX-12") << QByteArray("DEVICE=MULTIPLE LOGGER FILE")
            << err::kMultiloggerFile;
        // A title line that has been cut short makes the file unreadable, with the same code as a
        // missing file.
        QTest::newRow("no column titles") << QByteArray("NUMBER,CHANNEL,FREQUENCY")
                                          << QByteArray("NUMBER,CHANNEL") << err::kUnableToOpenFile;
    }
    void refusedFiles() {
        QFETCH(QByteArray, from);
        QFETCH(QByteArray, to);
        QFETCH(int, code);
        QTemporaryDir dir;
        LoggerContents contents;
        QCOMPARE(ReadLoggerFile(ChangedFixture(dir, from, to), contents), code);
    }

    void missingFile() {
        QTemporaryDir dir;
        LoggerContents contents;
        QCOMPARE(ReadLoggerFile(dir.filePath("missing.log"), contents), err::kUnableToOpenFile);
    }
};

QTEST_GUILESS_MAIN(LoggerReadingTest)
#include "test_logger_reading.moc"
