#include "transfer/ui/transmit_window.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "base/clock.h"
#include "base/ui/window_colour.h"

namespace korvex {
namespace {

constexpr int kClientWidth = 356;
constexpr int kClientHeight = 131;
constexpr int kTextWidth = 333;
// The timer looks at the clock this often; the start delay itself is measured on the clock,
// so tests let it pass without waiting.
constexpr int kTimerPollMs = 50;

QProgressBar* ProgressBar(const char* name, QWidget* parent) {
    auto* bar = new QProgressBar(parent);
    bar->setObjectName(QString::fromLatin1(name));
    bar->setRange(0, 100);
    bar->setValue(0);
    bar->setOrientation(Qt::Horizontal);
    bar->setTextVisible(false);
    bar->setFixedWidth(kTextWidth);
    return bar;
}

}  // namespace

TTransmit::TTransmit(CommandLink& link, WorkDirectories dirs, QWidget* parent)
    : QDialog(parent), driver_(*this, link, std::move(dirs)) {
    setObjectName(QStringLiteral("Transmit"));
    // A title but no close box, no system menu: the window ends with its transfer.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(QString());
    setFixedSize(kClientWidth, kClientHeight);
    PaintWindowColour(*this);
    BuildControls();
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(kTimerPollMs);
    connect(Timer1, &QTimer::timeout, this, &TTransmit::Timer1Timer);
}

void TTransmit::BuildControls() {
    File = new QLabel(this);
    File->setObjectName(QStringLiteral("File"));
    File->setAlignment(Qt::AlignCenter);
    File->setFixedWidth(kTextWidth);
    BarraProgres = ProgressBar("BarraProgres", this);
    LoggerProgress = ProgressBar("LoggerProgress", this);
    LoggerProgress->hide();
    Sortida = new QPushButton(QStringLiteral("Cancel"), this);
    Sortida->setObjectName(QStringLiteral("Sortida"));
    connect(Sortida, &QPushButton::clicked, this, &TTransmit::SortidaClick);

    auto* buttonRow = new QHBoxLayout;
    buttonRow->addStretch();
    buttonRow->addWidget(Sortida);
    buttonRow->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(11, 8, 12, 12);
    layout->addStretch();
    layout->addWidget(File, 0, Qt::AlignHCenter);
    layout->addWidget(BarraProgres, 0, Qt::AlignHCenter);
    layout->addWidget(LoggerProgress, 0, Qt::AlignHCenter);
    layout->addStretch();
    layout->addLayout(buttonRow);
}

bool TTransmit::Start(int kind, const QString& text) {
    kind_ = kind;
    text_ = text;
    const bool accepted = driver_.Start(kind, text);
    EnableTimer();
    return accepted;
}

int TTransmit::StartWithValue(int kind, const QString& text, int value) {
    kind_ = kind;
    text_ = text;
    driver_.StartWithValue(kind, text, value);
    EnableTimer();
    return 0;
}

void TTransmit::SetDeleteChannels(bool on) {
    deleteChannels_ = on;
    driver_.SetDeleteChannels(on);
}

void TTransmit::EnableTimer() {
    startedAtMs_ = CurrentClock().NowMs();
    Timer1->start();
}

void TTransmit::Timer1Timer() {
    if (driver_.Finished() || driver_.Busy() ||
        CurrentClock().NowMs() - startedAtMs_ < kStartDelayMs) {
        return;
    }
    Timer1->stop();
    done(driver_.Tick());
}

void TTransmit::SortidaClick() {
    if (driver_.Finished()) {
        return;
    }
    driver_.Cancel();
    if (driver_.Finished()) {
        // Pressed before the start: the transfer never runs.
        Timer1->stop();
        done(kTransferFailed);
    }
}

void TTransmit::reject() {
    SortidaClick();
}

void TTransmit::closeEvent(QCloseEvent* event) {
    event->ignore();
    SortidaClick();
}

void TTransmit::SetCaption(std::string_view caption) {
    setWindowTitle(QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size())));
}

void TTransmit::SetProgressText(std::string_view text) {
    const QString whole = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    const QString shown = File->fontMetrics().elidedText(whole, Qt::ElideMiddle, kTextWidth);
    File->setText(shown);
    File->setToolTip(shown == whole ? QString() : whole);
}

void TTransmit::SetProgressRange(int minimum, int maximum) {
    BarraProgres->setRange(minimum, maximum);
}

void TTransmit::SetProgressPosition(int position) {
    BarraProgres->setValue(position);
}

void TTransmit::StepProgress() {
    if (BarraProgres->value() < BarraProgres->maximum()) {
        BarraProgres->setValue(BarraProgres->value() + 1);
    }
}

void TTransmit::ShowLoggerProgress(int maximum) {
    LoggerProgress->setRange(0, maximum);
    LoggerProgress->setValue(0);
    LoggerProgress->show();
}

void TTransmit::StepLoggerProgress() {
    LoggerProgress->setValue(LoggerProgress->value() + 1);
}

}  // namespace korvex
