/*
 * Checks how measurement rows and headers are written and read back in logger files.
 * MeasurementRowText formats one channel's cells at the column widths of a logger type, and
 * ReadMeasurementRow must turn that text back into cells that format to the same row.
 * LoggerHeaderLines turns a raw index entry into KEY=value header lines, and LoggerColumnTitles
 * gives the title line for each type. The last test writes a whole logger file, converts it with
 * ConvertLoggerToPrintFile and looks for the cells in the printed table.
 */
#include <QTemporaryDir>
#include <QtTest>

#include "base/file_banner.h"
#include "base/text_writer.h"
#include "loggers/logger_file.h"
#include "loggers/print_file.h"
#include "support/file_bytes.h"

using namespace korvex;

namespace {

// An analog channel whose measured values carry the < and > marks; every digital cell stays empty.
MeasurementCells AnalogChannel() {
    MeasurementCells cells;
    cells.channel = "E05";
    cells.frequency = "175.25";
    cells.bandwidth = "7.00";
    cells.offset = "0.00";
    cells.level = "<35";
    cells.va = ">30";
    cells.cn = "<0";
    return cells;
}

// A digital channel with each modulation cell filled and no analog level, V/A or C/N.
MeasurementCells DigitalChannel() {
    MeasurementCells cells;
    cells.channel = "CHANNEL12";  // longer than its column
    cells.frequency = "474.00";
    cells.bandwidth = "8.00";
    cells.offset = "-0.02";
    cells.modulation = "QAM256";
    cells.annex = "DVB-C";
    cells.symbolRate = "6875";
    cells.channelPower = ">120";
    cells.mer = "UL";
    cells.ber = "<0.0E-7";
    return cells;
}

}  // namespace

class LoggerFileTest : public QObject {
    Q_OBJECT

  private slots:
    // Each row is right-aligned field by field and separated by commas; the channel column holds
    // seven characters, so CHANNEL12 is cut to CHANNEL.
    void writesRowsAtTheirTypesWidths_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("digital");
        QTest::addColumn<QByteArray>("row");
        // Type 2 keeps the analog columns and ends with two blank digital columns of 13 and 11
        // characters.
        QTest::newRow("type 2") << 2 << false
                                << QByteArray(
                                       "     1,    E05,   175.25,     7.00,  0.00,  <35,  >30,"
                                       "   <0,             ,           ");
        QTest::newRow("type 3") << 3 << true
                                << QByteArray(
                                       "     1,CHANNEL,   474.00,     8.00, -0.02,    QAM256,"
                                       "DVB-C,      6875,     ,     ,     ,         >120,   UL");
        // Type 4 is the type 3 row plus a BER column.
        QTest::newRow("type 4") << 4 << true
                                << QByteArray(
                                       "     1,CHANNEL,   474.00,     8.00, -0.02,    QAM256,"
                                       "DVB-C,      6875,     ,     ,     ,         >120,   UL,"
                                       "<0.0E-7");
        // A type 1 logger is written exactly like type 3.
        QTest::newRow("type 1 as type 3")
            << 1 << true
            << QByteArray(
                   "     1,CHANNEL,   474.00,     8.00, -0.02,    QAM256,"
                   "DVB-C,      6875,     ,     ,     ,         >120,   UL");
    }
    void writesRowsAtTheirTypesWidths() {
        QFETCH(int, type);
        QFETCH(bool, digital);
        QFETCH(QByteArray, row);
        const MeasurementCells cells = digital ? DigitalChannel() : AnalogChannel();
        QCOMPARE(QByteArray::fromStdString(MeasurementRowText(type, 1, cells)), row);
    }

    // What the writer puts into a row, the reader takes back into the cells it came from:
    // written again, the row is the same.
    void rowsReadBackIntoTheirCells_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("digital");
        for (const int type : {1, 2, 3, 4}) {
            for (const bool digital : {false, true}) {
                // Every type is paired with both channels, so each type's widths are also tried on
                // cells that its columns do not show.
                QTest::addRow("type %d, %s", type, digital ? "digital" : "analog")
                    << type << digital;
            }
        }
    }
    void rowsReadBackIntoTheirCells() {
        QFETCH(int, type);
        QFETCH(bool, digital);
        MeasurementCells written = digital ? DigitalChannel() : AnalogChannel();
        // Setting mer fills that cell in both channels, so the round trip also covers a value in
        // that column.
        written.mer = digital ? "UL" : "35";
        const std::string row = MeasurementRowText(type, 9, written);
        // Comparing rows, not cells, lets cells that are cut or left out in writing still pass, as
        // long as rewriting gives the same text.
        QCOMPARE(MeasurementRowText(type, 9, ReadMeasurementRow(row, type)), row);
    }

    void headerLinesFromTheIndexEntry_data() {
        QTest::addColumn<QByteArray>("entry");
        QTest::addColumn<QByteArray>("lines");
        QByteArray entry(79, '0');
        // The positions match the decoder: audio 5800 at 3, then at 9 presence 01, carrier 01 (FM)
        // and units 02 (dBm), time and date at 15, the type character 2 at 34 and threshold 5A00
        // at 75.
        entry.replace(3, 4, "5800").replace(9, 6, "010102").replace(15, 14, "14053024122026");
        entry.replace(34, 1, "2").replace(75, 4, "5A00");
        // 5A is 90, and in dBm 90 - 110 gives THRESHOLD LEVEL=-20; the type character 2 gives
        // LOGGER TYPE=4.
        QTest::newRow("dBm, type 4") << entry
                                     << QByteArray(
                                            "AUDIO CARRIER SIGNAL=FM\nUNITS=dBm\n"
                                            "TIME=14:05:30\nDATE=24/12/2026\n"
                                            "AUDIO FREQUENCY=5.50\nTHRESHOLD LEVEL=-20\n"
                                            "LOGGER TYPE=4\n");
        // One answer report: the threshold is beyond it.
        QTest::newRow("one report") << entry.left(59)
                                    << QByteArray(
                                           "AUDIO CARRIER SIGNAL=FM\nUNITS=dBm\n"
                                           "TIME=14:05:30\nDATE=24/12/2026\n"
                                           "AUDIO FREQUENCY=5.50\nTHRESHOLD LEVEL=OFF\n"
                                           "LOGGER TYPE=4\n");
    }
    void headerLinesFromTheIndexEntry() {
        QFETCH(QByteArray, entry);
        QFETCH(QByteArray, lines);
        QCOMPARE(QByteArray::fromStdString(LoggerHeaderLines(entry.toStdString())), lines);
    }

    void columnTitles() {
        QCOMPARE(LoggerColumnTitles(2),
                 "NUMBER,CHANNEL,FREQUENCY,BANDWIDTH,OFFSET,LEVEL,  V/A,  C/N,CHANNEL POWER,"
                 "C/N DIGITAL");
        // Column titles follow the same rule as the rows: type 4 adds BER to type 3, and type 1
        // shares the titles of type 3.
        QCOMPARE(LoggerColumnTitles(4), LoggerColumnTitles(3) + ",  BER");
        QCOMPARE(LoggerColumnTitles(1), LoggerColumnTitles(3));
        QVERIFY(LoggerColumnTitles(3).ends_with("CHANNEL POWER,  MER"));
    }

    // What the rows say reaches the printed cells, marks and all.
    void rowsReadBackInThePrint() {
        QTemporaryDir dir;
        TextFileWriter logger;
        // Direct mode writes to the named file itself; Commit must succeed before the converter
        // reads it.
        QVERIFY(logger.Open(dir.filePath("temp00.log"), TextFileWriter::Mode::Direct));
        logger.Write(kFileBanner);
        // LOGGER NUMBER=54 is what the print shows as " DATALOGGER 54 ".
        logger.Write("DEVICE=KORVEX-12\nLOGGER NUMBER=54\nLOCATION=\nLOGGER TYPE=4\n");
        logger.Write(LoggerColumnTitles(4) + "\n");
        logger.Write(MeasurementRowText(4, 140, DigitalChannel()) + "\n");
        QVERIFY(logger.Commit());
        // The converter returns 0 on success, and it needs the banner, the header, the title line
        // and the rows in this order.
        QCOMPARE(ConvertLoggerToPrintFile(dir.filePath("temp00.log"), dir.filePath("print.txt")),
                 0);
        const QByteArray print = test::ReadBytes(dir.filePath("print.txt"));
        // In the print each cell is left-aligned in ten characters with a separator byte on both
        // sides, and the line ends in CR LF; the marks < and > pass through unchanged.
        const QByteArray cells = "\xB3" + QByteArray(
                                              "CHANNEL   \xB3"
                                              "474.00    \xB3"
                                              "8.00      \xB3"
                                              "-0.02     \xB3"
                                              "QAM256    \xB3"
                                              "DVB-C     \xB3"
                                              "6875      \xB3"
                                              "          \xB3"
                                              "          \xB3"
                                              "          \xB3"
                                              ">120      \xB3"
                                              "UL        \xB3"
                                              "<0.0E-7   \xB3\r\n");
        // On failure the whole print is shown as the message, to help find a wrong cell.
        QVERIFY2(print.contains(cells), print.constData());
        QVERIFY(print.contains(" DATALOGGER 54 "));
    }
};

QTEST_GUILESS_MAIN(LoggerFileTest)
#include "test_logger_file.moc"
