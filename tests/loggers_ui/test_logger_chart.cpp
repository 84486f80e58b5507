/*
 * Tests the logger chart: the colours of marked values, the legend entries, the scrolling view for
 * many channels, the threshold line, the size of an exported picture, and drawing at any scale.
 * OneChannel builds the contents of a logger with one channel. Picture paints those contents onto
 * a white image of the standard chart picture size, and Middle reads its centre pixel. The colour
 * tests rely on the bar of that one channel covering the centre.
 */
#include <QBarCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QImage>
#include <QLegend>
#include <QLegendMarker>
#include <QPainter>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "loggers/ui/logger_chart.h"

using namespace korvex;

namespace {

// One channel at 110 dBuV, so its bar covers the middle of the picture.
LoggerContents OneChannel(const std::string& level, const std::string& threshold) {
    LoggerContents contents;
    contents.header.loggerNumber = "7";
    contents.header.units = "dBuV";
    contents.header.threshold = threshold;
    MeasurementCells row;
    row.channel = "C21";
    row.level = level;
    contents.rows.push_back(row);
    return contents;
}

QImage Picture(const LoggerContents& contents) {
    // The white fill means an untouched pixel reads as white, which the colour tests compare
    // against.
    QImage picture(kChartPictureSize, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    // The chart is painted over the whole image.
    PaintLoggerChart(contents, painter, QRectF(picture.rect()));
    return picture;
}

QColor Middle(const QImage& picture) {
    // Reads the centre pixel, which the bar of a level of 110 covers.
    return picture.pixelColor(picture.width() / 2, picture.height() / 2);
}

}  // namespace

class LoggerChartTest : public QObject {
    Q_OBJECT

  private slots:
    void markedValuesAreDrawnInAnotherColour() {
        // The three pictures share level and threshold and differ only in the "<" or ">" mark, so
        // their colours alone tell them apart.
        const QColor plain = Middle(Picture(OneChannel("110", "OFF")));
        const QColor below = Middle(Picture(OneChannel("<110", "OFF")));
        const QColor above = Middle(Picture(OneChannel(">110", "OFF")));
        QVERIFY(plain != QColor(Qt::white));
        QVERIFY(below != QColor(Qt::white));
        QVERIFY(plain != below);
        QVERIFY(above != plain);
        QVERIFY(above != below);
    }

    // The legend names each kind of bar the chart shows, and a threshold only where the logger
    // has one.
    void legendNamesWhatTheChartShows_data() {
        QTest::addColumn<QString>("threshold");
        QTest::addColumn<QStringList>("levels");
        QTest::addColumn<QStringList>("legend");
        QTest::newRow("no threshold")
            << "OFF" << QStringList{"<20", "62"} << QStringList{"Level / Ch.Pwr", "Below range"};
        QTest::newRow("threshold")
            << "35" << QStringList{"<35", ">120", "62"}
            << QStringList{"Level / Ch.Pwr", "Below threshold", "Above range", "Threshold 35 dBuV"};
        QTest::newRow("nothing marked")
            << "35" << QStringList{"62"} << QStringList{"Level / Ch.Pwr", "Threshold 35 dBuV"};
    }
    void legendNamesWhatTheChartShows() {
        QFETCH(QString, threshold);
        QFETCH(QStringList, levels);
        QFETCH(QStringList, legend);
        LoggerContents contents = OneChannel("", threshold.toStdString());
        // The template row is dropped and one row is added per level, named C21, C22 and so on.
        contents.rows.clear();
        for (const QString& level : levels) {
            MeasurementCells row;
            row.channel = "C" + std::to_string(contents.rows.size() + 21);
            row.level = level.toStdString();
            contents.rows.push_back(row);
        }
        const std::unique_ptr<QWidget> view(MakeLoggerChartView(contents, nullptr));
        view->show();
        QStringList shown;
        for (const QLegendMarker* marker :
             view->findChild<QChartView*>()->chart()->legend()->markers()) {
            // Only visible markers count, so an entry for a kind of bar that does not occur passes
            // whether it is hidden or absent.
            if (marker->isVisible()) {
                shown << marker->label();
            }
        }
        QCOMPARE(shown, legend);
    }

    // In the window, the chart is as wide as the view: with more channels than fit, the bars
    // scroll under the title and the value axis, which stay in sight.
    void manyChannelsScrollUnderTheAxis() {
        constexpr int kChannels = kMaxLoggerGridRows;
        LoggerContents contents = OneChannel("62", "OFF");
        // Copies the first row up to the most rows a logger grid holds, then names the rows C1
        // upwards.
        contents.rows.resize(kChannels, contents.rows.front());
        for (std::size_t at = 0; at < contents.rows.size(); ++at) {
            contents.rows[at].channel = "C" + std::to_string(at + 1);
        }
        const std::unique_ptr<QWidget> view(MakeLoggerChartView(contents, nullptr));
        view->resize(800, 500);
        view->show();
        const auto* chart = view->findChild<QChartView*>();
        auto* scroll = view->findChild<QScrollBar*>();
        auto* channels =
            qobject_cast<QBarCategoryAxis*>(chart->chart()->axes(Qt::Horizontal).value(0));
        QVERIFY(chart->width() <= 800);
        QVERIFY(scroll->isVisible());
        // The page step is the number of channels in sight, and the maximum lets the last page end
        // on the last channel.
        const int shown = scroll->pageStep();
        QVERIFY(shown > 1 && shown < kChannels);
        QCOMPARE(scroll->maximum(), kChannels - shown);
        QCOMPARE(channels->min(), QString("C1"));
        // Scrolled to the end, the axis's last category is the last channel.
        scroll->setValue(scroll->maximum());
        QCOMPARE(channels->max(), QString("C%1").arg(kChannels));

        // At 40 pixels per channel every channel fits, so the scroll bar hides and the axis spans
        // all channels.
        view->resize(kChannels * 40, 500);
        QVERIFY(scroll->isHidden());
        QCOMPARE(channels->min(), QString("C1"));
        QCOMPARE(channels->max(), QString("C%1").arg(kChannels));
    }

    void thresholdLineIsLeftOutOnlyWhenOff() {
        const QImage off = Picture(OneChannel("110", "OFF"));
        // Any threshold other than OFF, including the empty text read as 0, adds a line that
        // changes the picture.
        QVERIFY(Picture(OneChannel("110", "35")) != off);
        QVERIFY(Picture(OneChannel("110", "")) != off);  // 0, written as an empty text
    }

    // A picture of the most channels a logger holds is larger, so each name keeps its size.
    void manyChannelsMakeALargerPicture() {
        LoggerContents contents = OneChannel("62", "OFF");
        contents.rows.resize(kMaxLoggerGridRows, contents.rows.front());
        for (std::size_t at = 0; at < contents.rows.size(); ++at) {
            contents.rows[at].channel = "C" + std::to_string(at + 1);
        }
        QTemporaryDir dir;
        const QString png = dir.filePath("chart.png");
        QVERIFY(ExportChartPng(contents, png));
        const QSize size = QImage(png).size();
        // With the most channels, the width is more than twice the standard width.
        QVERIFY(size.width() > 2 * kChartPictureSize.width());
        // This is the height the standard shape gives at this width; integer division allows one
        // pixel of difference.
        const int sameShapeHeight =
            size.width() * kChartPictureSize.height() / kChartPictureSize.width();
        QVERIFY(qAbs(size.height() - sameShapeHeight) <= 1);
    }

    // A page at printer resolution gets the picture the window shows, only finer.
    void drawsToScaleIntoAnyRectangle() {
        const LoggerContents contents = OneChannel("110", "35");
        QImage large(kChartPictureSize * 2, QImage::Format_RGB32);
        large.fill(Qt::white);
        {
            QPainter painter(&large);
            PaintLoggerChart(contents, painter, QRectF(large.rect()));
        }
        // The centre pixel of the double-size picture must match that of the standard picture.
        QCOMPARE(Middle(large), Middle(Picture(contents)));
    }
};

// QTEST_MAIN creates a widgets application, which the chart view needs.
QTEST_MAIN(LoggerChartTest)
#include "test_logger_chart.moc"
