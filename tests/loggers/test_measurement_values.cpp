/*
 * Checks two things: how the instrument's measurement answer is decoded, and how a decoded answer
 * becomes the text cells of a printed row. The row is built from the answer plus a logger type,
 * units, threshold and bandwidth correction. The cell test builds each answer by hand rather than
 * decoding one, so its rows check only the formatting. The bandwidth test pins the dB correction
 * that a digital threshold gets.
 */
#include <QtTest>

#include "loggers/measurement_values.h"

using namespace korvex;

class MeasurementValuesTest : public QObject {
    Q_OBJECT

  private slots:
    void decodesTheAnswer() {
        // The answer is written as three literals, which the compiler joins into one string.
        const MeasurementAnswer answer = DecodeMeasurementAnswer(
            "*GLD20458FE0A000"
            "1011"
            "0>");
        QCOMPARE(answer.level, 1234);
        QCOMPARE(answer.x, -424);  // FE58
        QCOMPARE(answer.y, 10);
        QVERIFY(answer.inLogger);
        QVERIFY(answer.hasMeasurements);
        QVERIFY(answer.digital);
        QCOMPARE(answer.prefix, std::string(">"));
        // An answer of only its three leading characters decodes to no logger entry and an empty
        // prefix.
        const MeasurementAnswer shortAnswer = DecodeMeasurementAnswer("*GL");
        QVERIFY(!shortAnswer.inLogger && shortAnswer.prefix.empty());
    }

    void fillsTheCells_data() {
        QTest::addColumn<bool>("digital");
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("units");
        QTest::addColumn<int>("threshold");
        // level or channel power | V/A | C/N | MER | BER
        QTest::addColumn<QString>("cells");
        // The rows print levels at a tenth of the given value, so 500 prints as 50, and 1234 is
        // past the range and prints as ">120".
        QTest::newRow("analog above the range")
            << false << 1234 << 0 << 0 << 2 << 0 << 20 << ">120||||";
        // With the level under the threshold only the marked threshold is printed, and V/A and C/N
        // stay empty even though x and y are set.
        QTest::newRow("analog below the threshold, no other values")
            << false << 300 << 200 << 400 << 3 << 0 << 35 << "<35||||";
        // Units 2 print a level of 500 as -60, and the "+" prefix set by the test leads the C/N
        // cell.
        QTest::newRow("analog in dBm, V/A above 30")
            << false << 500 << 355 << 455 << 3 << 2 << 20 << "-60|>30|+46||";
        // Units 1 print the same level of 500 as -10; a C/N below zero prints as "<0" without the
        // prefix.
        QTest::newRow("analog negative C/N")
            << false << 500 << 100 << -20 << 3 << 1 << 20 << "-10|10|<0||";
        QTest::newRow("type 2 shows the level only")
            << false << 500 << 100 << 300 << 2 << 0 << 20 << "50||||";
        // For digital answers the level goes to the channel-power cell and the MER takes the
        // prefix; each row writes x as the level less a value that carries the BER.
        QTest::newRow("digital BER")
            << true << 620 << 620 - 0x0C05 << 590 << 4 << 0 << 20 << "62|||+30| 1.2E-5";
        QTest::newRow("digital BER above")
            << true << 620 << 620 - 0x0C45 << 590 << 4 << 0 << 20 << "62|||+30|>1.2E-5";
        QTest::newRow("digital BER below")
            << true << 620 << 620 - 0x0087 << 590 << 4 << 0 << 20 << "62|||+30|<0.0E-7";
        // With x at 0, type 3 prints "UL" in the MER cell and leaves the BER empty.
        QTest::newRow("digital unlocked") << true << 620 << 0 << 610 << 3 << 0 << 20 << "62|||UL|";
        // 20 dBuV plus the 15 dB of an 8 MHz channel.
        QTest::newRow("digital below threshold and bandwidth")
            << true << 300 << 0 << 0 << 4 << 1 << 20 << "<-25||||";
        QTest::newRow("digital in dBmV above")
            << true << 1300 << 0 << 0 << 4 << 1 << 20 << ">60|||+1300| 0.5E-20";
    }
    void fillsTheCells() {
        QFETCH(bool, digital);
        QFETCH(int, level);
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(int, type);
        QFETCH(int, units);
        QFETCH(int, threshold);
        QFETCH(QString, cells);
        MeasurementAnswer answer;
        answer.level = level;
        answer.x = x;
        answer.y = y;
        answer.digital = digital;
        // This "+" is what shows at the front of the C/N and MER cells in the expected rows.
        answer.prefix = "+";
        const MeasurementSetting setting{type, units, threshold, BandwidthCorrection(8.0)};
        MeasurementCells filled;
        FillMeasurementCells(answer, setting, filled);
        // Digital answers fill the channel-power cell and analog ones the level cell, and the
        // other cell must be empty, so both kinds share one column of the data.
        const std::string shownLevel = digital ? filled.channelPower : filled.level;
        QVERIFY((digital ? filled.level : filled.channelPower).empty());
        const QString actual = QString::fromStdString(
            shownLevel + "|" + filled.va + "|" + filled.cn + "|" + filled.mer + "|" + filled.ber);
        QCOMPARE(actual, cells);
    }

    void bandwidthCorrection_data() {
        QTest::addColumn<double>("bandwidth");
        QTest::addColumn<int>("correction");
        // These 15 dB are what the digital threshold row adds to its threshold of 20.
        QTest::newRow("8 MHz") << 8.0 << 15;
        QTest::newRow("6 MHz") << 6.0 << 14;
        QTest::newRow("no bandwidth") << 0.0 << 0;
    }
    void bandwidthCorrection() {
        QFETCH(double, bandwidth);
        QFETCH(int, correction);
        QCOMPARE(BandwidthCorrection(bandwidth), correction);
    }
};

QTEST_GUILESS_MAIN(MeasurementValuesTest)
#include "test_measurement_values.moc"
