#include <QTemporaryDir>
#include <QtTest>

#include "loggers/ui/logger_chart.h"

using namespace korvex;

// A command-line program runs without the widgets' application object, under which Qt Charts
// cannot draw: the chart is left out instead of taking the program down.
class ChartWithoutWidgetsTest : public QObject {
    Q_OBJECT

  private slots:
    void noChartIsDrawn() {
        QTemporaryDir dir;
        const QString png = dir.filePath("chart.png");
        LoggerContents contents;
        contents.header.units = "dBuV";
        MeasurementCells row;
        row.channel = "C21";
        row.level = "62";
        contents.rows.push_back(row);
        QVERIFY(!CanPaintLoggerChart());
        QVERIFY(!ExportChartPng(contents, png));
        QVERIFY(!QFile::exists(png));
    }
};

QTEST_GUILESS_MAIN(ChartWithoutWidgetsTest)
#include "test_chart_without_widgets.moc"
