#include "loggers/ui/logger_chart.h"

#include <QApplication>
#include <QBarCategoryAxis>
#include <QBarLegendMarker>
#include <QBarSet>
#include <QBuffer>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QImage>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>
#include <QSet>
#include <QStackedBarSeries>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "base/latin1_text.h"
#include "base/text_writer.h"
#include "loggers/chart_values.h"

namespace korvex {
namespace {

const QColor kBarColour(52, 101, 164);
const QColor kBelowBarColour(230, 97, 0);
const QColor kAboveBarColour(117, 80, 123);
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

// A logger without a threshold holds its levels at the bottom of the instrument's range.
QString BelowName(const LoggerChartValues& values) {
    return values.threshold ? QStringLiteral("Below threshold") : QStringLiteral("Below range");
}

// Bars stand on the axis floor, so each is drawn as its height above it; the value axis
// labels show the values themselves. Values the instrument marked get colours of their own.
QStackedBarSeries* MakeBars(const LoggerChartValues& values) {
    QBarSet* measured = MakeBarSet(QStringLiteral("Level / Ch.Pwr"), kBarColour);
    QBarSet* below = MakeBarSet(BelowName(values), kBelowBarColour);
    QBarSet* above = MakeBarSet(QStringLiteral("Above range"), kAboveBarColour);
    for (const ChartBar& bar : values.bars) {
        const qreal height = bar.value - values.axisMinimum;
        *measured << (bar.mark == ChartMark::None ? height : 0);
        *below << (bar.mark == ChartMark::Below ? height : 0);
        *above << (bar.mark == ChartMark::Above ? height : 0);
    }
    auto* series = new QStackedBarSeries;
    series->append({measured, below, above});
    series->setBarWidth(0.7);
    return series;
}

// The legend names only the kinds of bar the chart shows.
void HideEmptySets(QChart& chart, QStackedBarSeries& bars) {
    for (QBarSet* set : bars.barSets()) {
        bool empty = true;
        for (qsizetype at = 0; at < set->count(); ++at) {
            empty = empty && set->at(at) == 0;
        }
        for (QLegendMarker* marker : chart.legend()->markers(&bars)) {
            if (auto* barMarker = qobject_cast<QBarLegendMarker*>(marker);
                barMarker != nullptr && barMarker->barset() == set) {
                barMarker->setVisible(!empty);
            }
        }
    }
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
    HideEmptySets(*chart, *bars);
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

// The chart in the logger view: as wide as the view, its title and value axis always in
// sight; when the channels do not all fit with readable names, a scroll bar below moves the
// bars sideways.
class ScrollingChart : public QWidget {
  public:
    ScrollingChart(const LoggerContents& contents, QWidget* parent)
        : QWidget(parent), values_(ChartValuesOf(contents)) {
        setObjectName(QStringLiteral("LoggerChart"));
        QChart* chart = MakeLoggerChart(contents, values_);
        channels_ = qobject_cast<QBarCategoryAxis*>(chart->axes(Qt::Horizontal).value(0));
        view_ = new QChartView(chart, this);
        view_->setRenderHint(QPainter::Antialiasing);
        scroll_ = new QScrollBar(Qt::Horizontal, this);
        scroll_->hide();
        connect(scroll_, &QScrollBar::valueChanged, this, [this](int first) { ShowFrom(first); });
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        layout->addWidget(view_, 1);
        layout->addWidget(scroll_);
    }

  protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        FitBars();
    }

  private:
    int BarCount() const { return static_cast<int>(values_.bars.size()); }

    void FitBars() {
        if (channels_ == nullptr || BarCount() == 0) {
            return;
        }
        const int fit = std::max(1, (width() - kAxesWidth) / kReadableBarWidth);
        shown_ = std::min(fit, BarCount());
        channels_->setLabelsAngle(shown_ > static_cast<int>(kMostLevelNames) ? -90 : 0);
        scroll_->setRange(0, BarCount() - shown_);
        scroll_->setPageStep(shown_);
        scroll_->setVisible(shown_ < BarCount());
        ShowFrom(scroll_->value());
    }

    void ShowFrom(int first) {
        const QStringList labels = channels_->categories();
        first = std::clamp(first, 0, BarCount() - shown_);
        channels_->setRange(labels.value(first), labels.value(first + shown_ - 1));
    }

    LoggerChartValues values_;
    QChartView* view_ = nullptr;
    QScrollBar* scroll_ = nullptr;
    QBarCategoryAxis* channels_ = nullptr;
    int shown_ = 0;
};

}  // namespace

QWidget* MakeLoggerChartView(const LoggerContents& contents, QWidget* parent) {
    return new ScrollingChart(contents, parent);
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
