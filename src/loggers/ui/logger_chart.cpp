#include "loggers/ui/logger_chart.h"

#include <QApplication>
#include <QBarCategoryAxis>
#include <QBarSet>
#include <QBuffer>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QImage>
#include <QLineSeries>
#include <QPainter>
#include <QScrollArea>
#include <QSet>
#include <QStackedBarSeries>
#include <cmath>

#include "base/latin1_text.h"
#include "base/text_writer.h"
#include "loggers/chart_values.h"

namespace korvex {
namespace {

const QColor kBarColour(52, 101, 164);
const QColor kMarkedBarColour(230, 97, 0);
const QColor kThresholdColour(204, 0, 0);

// Charts are laid out at least this wide and scaled to where they are drawn, so a page at
// printer resolution gets the same proportions as the window.
constexpr int kLayoutWidth = 1000;
// A picture of a chart laid out wider than usual shrinks it this much at most.
constexpr qreal kSmallestPictureScale = 0.6;
// More value labels than this crowd the axis; the step grows instead.
constexpr int kMostValueLabels = 12;
// With more bars than this, channel names stand upright so they do not overlap.
constexpr std::size_t kMostLevelNames = 16;
// A bar's place wide enough for an upright name in the usual font, and the room the value
// axis and the margins take.
constexpr int kReadableBarWidth = 30;
constexpr int kAxesWidth = 100;

QString Number(double value) {
    return QString::number(value, 'g', 10);
}

// Each bar needs a name of its own on the category axis: a nameless channel is shown by its
// position, a repeated name with a count.
QStringList ChannelLabels(const std::vector<ChartBar>& bars) {
    QStringList labels;
    QSet<QString> used;
    for (std::size_t at = 0; at < bars.size(); ++at) {
        const QString name = Latin1Text(bars[at].channel);
        QString label = name.isEmpty() ? QStringLiteral("#%1").arg(at + 1) : name;
        for (int count = 2; used.contains(label); ++count) {
            label = QStringLiteral("%1 (%2)").arg(name).arg(count);
        }
        used.insert(label);
        labels << label;
    }
    return labels;
}

QBarSet* MakeBarSet(const QString& name, const QColor& colour) {
    auto* set = new QBarSet(name);
    set->setColor(colour);
    set->setPen(Qt::NoPen);
    return set;
}

// Bars stand on the axis floor, so each is drawn as its height above it; the value axis
// labels show the values themselves.
QStackedBarSeries* MakeBars(const LoggerChartValues& values) {
    QBarSet* measured = MakeBarSet(QStringLiteral("Level / Ch.Pwr"), kBarColour);
    QBarSet* marked =
        MakeBarSet(QStringLiteral("Below threshold or above range"), kMarkedBarColour);
    for (const ChartBar& bar : values.bars) {
        const qreal height = bar.value - values.axisMinimum;
        *measured << (bar.outOfRange ? 0 : height);
        *marked << (bar.outOfRange ? height : 0);
    }
    auto* series = new QStackedBarSeries;
    series->append(measured);
    series->append(marked);
    series->setBarWidth(0.7);
    return series;
}

QLineSeries* MakeThresholdLine(const LoggerChartValues& values) {
    const qreal height = *values.threshold - values.axisMinimum;
    const auto right = static_cast<qreal>(values.bars.size()) - 0.5;
    auto* line = new QLineSeries;
    line->setName(QStringLiteral("Threshold %1 %2")
                      .arg(Number(*values.threshold), Latin1Text(values.units))
                      .trimmed());
    line->setPen(QPen(kThresholdColour, 2, Qt::DashLine));
    line->append(-0.5, height);
    line->append(right, height);
    return line;
}

QBarCategoryAxis* MakeChannelAxis(const LoggerChartValues& values) {
    auto* axis = new QBarCategoryAxis;
    axis->append(ChannelLabels(values.bars));
    axis->setTitleText(QStringLiteral("Channel"));
    if (values.bars.size() > kMostLevelNames) {
        axis->setLabelsAngle(-90);
    }
    return axis;
}

// The width every channel's name needs in the usual font.
int ReadableWidth(const LoggerChartValues& values) {
    return kAxesWidth + kReadableBarWidth * static_cast<int>(values.bars.size());
}

// The width a chart is laid out at: a logger of many channels is drawn smaller instead of
// losing their names.
int LayoutWidth(const LoggerChartValues& values) {
    return std::max(kLayoutWidth, ReadableWidth(values));
}

QCategoryAxis* MakeValueAxis(const LoggerChartValues& values) {
    const double range = values.axisMaximum - values.axisMinimum;
    const double steps = std::ceil(range / kChartAxisStep / kMostValueLabels);
    const double step = kChartAxisStep * std::max(1.0, steps);
    auto* axis = new QCategoryAxis;
    axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    axis->setStartValue(0);
    for (double height = 0; height <= range; height += step) {
        axis->append(Number(values.axisMinimum + height), height);
    }
    axis->setRange(0, range);
    const QString units = Latin1Text(values.units);
    axis->setTitleText(units.isEmpty() ? QStringLiteral("Level / Ch.Pwr")
                                       : QStringLiteral("Level / Ch.Pwr (%1)").arg(units));
    return axis;
}

QString ChartTitle(const LoggerHeaderValues& header) {
    return QStringLiteral("DATALOGGER %1  %2")
        .arg(Latin1Text(header.loggerNumber), Latin1Text(header.location))
        .trimmed();
}

QChart* MakeLoggerChart(const LoggerContents& contents, const LoggerChartValues& values) {
    auto* chart = new QChart;
    chart->setTitle(ChartTitle(contents.header));
    QFont titleFont = chart->titleFont();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.5);
    titleFont.setBold(true);
    chart->setTitleFont(titleFont);
    chart->setBackgroundRoundness(0);
    chart->legend()->setAlignment(Qt::AlignBottom);

    QStackedBarSeries* bars = MakeBars(values);
    chart->addSeries(bars);
    QBarCategoryAxis* channels = MakeChannelAxis(values);
    QCategoryAxis* levels = MakeValueAxis(values);
    chart->addAxis(channels, Qt::AlignBottom);
    chart->addAxis(levels, Qt::AlignLeft);
    bars->attachAxis(channels);
    bars->attachAxis(levels);
    if (values.threshold) {
        QLineSeries* threshold = MakeThresholdLine(values);
        chart->addSeries(threshold);
        threshold->attachAxis(channels);
        threshold->attachAxis(levels);
    }
    return chart;
}

}  // namespace

QWidget* MakeLoggerChartView(const LoggerContents& contents, QWidget* parent) {
    const LoggerChartValues values = ChartValuesOf(contents);
    auto* scroll = new QScrollArea(parent);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* view = new QChartView(MakeLoggerChart(contents, values), scroll);
    view->setRenderHint(QPainter::Antialiasing);
    view->setMinimumWidth(ReadableWidth(values));
    scroll->setWidget(view);
    return scroll;
}

bool CanPaintLoggerChart() {
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

void PaintLoggerChart(const LoggerContents& contents, QPainter& painter, const QRectF& target) {
    if (target.isEmpty() || !CanPaintLoggerChart()) {
        return;
    }
    const LoggerChartValues values = ChartValuesOf(contents);
    QGraphicsScene scene;
    QChart* chart = MakeLoggerChart(contents, values);
    scene.addItem(chart);  // the scene deletes it
    const qreal width = LayoutWidth(values);
    const QRectF layout(0, 0, width, width * target.height() / target.width());
    chart->setGeometry(layout);
    chart->layout()->activate();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    scene.render(&painter, target, layout);
    painter.restore();
}

bool ExportChartPng(const LoggerContents& contents, const QString& pngPath) {
    if (!CanPaintLoggerChart()) {
        return false;
    }
    // Many channels make a larger picture, so every name stays readable.
    const qreal scale = std::max(1.0, LayoutWidth(ChartValuesOf(contents)) * kSmallestPictureScale /
                                          kChartPictureSize.width());
    QImage picture(kChartPictureSize * scale, QImage::Format_RGB32);
    picture.fill(Qt::white);
    {
        QPainter painter(&picture);
        PaintLoggerChart(contents, painter, QRectF(picture.rect()));
    }
    QByteArray png;
    QBuffer buffer(&png);
    return buffer.open(QIODevice::WriteOnly) && picture.save(&buffer, "PNG") &&
           WriteWholeFile(pngPath, png);
}

}  // namespace korvex
