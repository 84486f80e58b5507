/*
 * Tests ChartValuesOf, which turns parsed logger contents into chart data: the units, one bar per
 * measured channel with its value, mark and digital flag, an optional threshold, and axis limits.
 * Row and Logger build minimal LoggerContents holding only the cells these checks read.
 */
#include <QtTest>

#include "loggers/chart_values.h"

using namespace korvex;

// Needed before std::optional<double> can be a data column.
Q_DECLARE_METATYPE(std::optional<double>)

namespace {

// Fills only channel, level and channel power. Every other cell keeps its default.
MeasurementCells Row(const std::string& channel, const std::string& level,
                     const std::string& channelPower) {
    MeasurementCells row;
    row.channel = channel;
    row.level = level;
    row.channelPower = channelPower;
    return row;
}

LoggerContents Logger(const std::string& units, const std::string& threshold,
                      std::vector<MeasurementCells> rows = {}) {
    LoggerContents contents;
    contents.header.units = units;
    contents.header.threshold = threshold;
    contents.rows = std::move(rows);
    return contents;
}

}  // namespace

class ChartValuesTest : public QObject {
    Q_OBJECT

  private slots:
    // A bar takes the channel power when there is one and is then digital, otherwise it takes the
    // level. A row with neither is dropped, and the remaining bars keep row order.
    void analogChannelsShowTheirLevelDigitalOnesTheirChannelPower() {
        const LoggerChartValues chart =
            ChartValuesOf(Logger("dBm", "OFF",
                                 {Row("E05", "-60", ""), Row("S10", "", "-51"), Row("S11", "", ""),
                                  Row("C21", "-40", "-70")}));
        QCOMPARE(chart.units, std::string("dBm"));
        QCOMPARE(chart.bars.size(), std::size_t{3});  // S11 was not measured
        QCOMPARE(chart.bars[0].channel, std::string("E05"));
        QCOMPARE(chart.bars[0].value, -60.0);
        QVERIFY(!chart.bars[0].digital);
        QCOMPARE(chart.bars[1].channel, std::string("S10"));
        QCOMPARE(chart.bars[1].value, -51.0);
        QVERIFY(chart.bars[1].digital);
        // A row with a channel power is digital, whatever else it holds.
        QCOMPARE(chart.bars[2].value, -70.0);
        QVERIFY(chart.bars[2].digital);
    }

    // A leading '<' gives Below and '>' gives Above, and in both cases the number after the sign
    // is kept as the value.
    void marksKeepTheirNumber_data() {
        QTest::addColumn<QString>("level");
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("mark");
        QTest::newRow("plain") << "62" << 62.0 << int(ChartMark::None);
        QTest::newRow("negative") << "-48" << -48.0 << int(ChartMark::None);
        QTest::newRow("below threshold") << "<35" << 35.0 << int(ChartMark::Below);
        QTest::newRow("below in dBm") << "<-75" << -75.0 << int(ChartMark::Below);
        QTest::newRow("above range") << ">120" << 120.0 << int(ChartMark::Above);
    }

    void marksKeepTheirNumber() {
        QFETCH(QString, level);
        QFETCH(double, value);
        QFETCH(int, mark);
        const LoggerChartValues chart =
            ChartValuesOf(Logger("dBuV", "35", {Row("C21", level.toStdString(), "")}));
        QCOMPARE(chart.bars.size(), std::size_t{1});
        QCOMPARE(chart.bars[0].value, value);
        QCOMPARE(int(chart.bars[0].mark), mark);
    }

    // A level that is not a number, or a bare '<', gives no bar at all.
    void aValueThatIsNoNumberGivesNoBar() {
        const LoggerChartValues chart =
            ChartValuesOf(Logger("dBuV", "35", {Row("C21", "abc", ""), Row("C22", "<", "")}));
        QVERIFY(chart.bars.empty());
    }

    // "OFF" means no threshold. Any other text is read as a number in the logger's units.
    void threshold_data() {
        QTest::addColumn<QString>("units");
        QTest::addColumn<QString>("text");
        QTest::addColumn<std::optional<double>>("threshold");
        QTest::newRow("off") << "dBuV"
                             << "OFF" << std::optional<double>();
        // A threshold of 0 dBmV is written as an empty text.
        QTest::newRow("empty") << "dBmV"
                               << "" << std::optional<double>(0);
        QTest::newRow("dBuV") << "dBuV"
                              << "35" << std::optional<double>(35);
        QTest::newRow("dBmV") << "dBmV"
                              << "-25" << std::optional<double>(-25);
        QTest::newRow("dBm") << "dBm"
                             << "-75" << std::optional<double>(-75);
    }

    void threshold() {
        QFETCH(QString, units);
        QFETCH(QString, text);
        QFETCH(std::optional<double>, threshold);
        QCOMPARE(ChartValuesOf(Logger(units.toStdString(), text.toStdString())).threshold,
                 threshold);
    }

    // The axis spans the instrument's range (20 to 120 dBuV) in the logger's units, with a
    // step below it so a value held at the floor still shows as a bar.
    void axisFollowsTheUnits_data() {
        // dBuV "<20" gives 10..120, the range with one step of 10 below it. dBmV is 60 lower, so
        // 20..120 becomes -40..60, then -50 with the step. Values outside the range widen the
        // axis: 131 dBuV gives a maximum of 140, and -104 dBm gives a minimum of -120.
        QTest::addColumn<QString>("units");
        QTest::addColumn<QString>("level");
        QTest::addColumn<double>("minimum");
        QTest::addColumn<double>("maximum");
        QTest::newRow("dBuV") << "dBuV"
                              << "<20" << 10.0 << 120.0;
        QTest::newRow("dBmV") << "dBmV"
                              << "0" << -50.0 << 60.0;
        QTest::newRow("dBm") << "dBm"
                             << ">10" << -100.0 << 10.0;
        QTest::newRow("value above the range") << "dBuV"
                                               << "131" << 10.0 << 140.0;
        QTest::newRow("value below the range") << "dBm"
                                               << "-104" << -120.0 << 10.0;
    }

    void axisFollowsTheUnits() {
        QFETCH(QString, units);
        QFETCH(QString, level);
        QFETCH(double, minimum);
        QFETCH(double, maximum);
        const LoggerChartValues chart = ChartValuesOf(
            Logger(units.toStdString(), "OFF", {Row("C21", level.toStdString(), "")}));
        QCOMPARE(chart.axisMinimum, minimum);
        QCOMPARE(chart.axisMaximum, maximum);
    }
};

QTEST_APPLESS_MAIN(ChartValuesTest)
#include "test_chart_values.moc"
