#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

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
    QImage picture(kChartPictureSize, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    PaintLoggerChart(contents, painter, QRectF(picture.rect()));
    return picture;
}

QColor Middle(const QImage& picture) {
    return picture.pixelColor(picture.width() / 2, picture.height() / 2);
}

}  // namespace

class LoggerChartTest : public QObject {
    Q_OBJECT

  private slots:
    void markedValuesAreDrawnInAnotherColour() {
        const QColor plain = Middle(Picture(OneChannel("110", "OFF")));
        const QColor below = Middle(Picture(OneChannel("<110", "OFF")));
        const QColor above = Middle(Picture(OneChannel(">110", "OFF")));
        QVERIFY(plain != QColor(Qt::white));
        QVERIFY(below != QColor(Qt::white));
        QVERIFY(plain != below);
        QCOMPARE(above, below);
    }

    void thresholdLineIsLeftOutOnlyWhenOff() {
        const QImage off = Picture(OneChannel("110", "OFF"));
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
        QVERIFY(size.width() > 2 * kChartPictureSize.width());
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
        QCOMPARE(Middle(large), Middle(Picture(contents)));
    }
};

QTEST_MAIN(LoggerChartTest)
#include "test_logger_chart.moc"
