/*
 * A modal transfer window that is itself the TransferContext and the TransferJob. Start,
 * StartWithValue or StartJob store the request or the job steps, show the caption and a
 * getting-ready text, and start a polling timer. Once the start delay has passed on the clock,
 * Timer1Timer runs the job steps or a single Run, which builds a fresh TransferDriver for each
 * transfer, then closes the window with the modal result. Cancel, Escape and the close box all
 * reach SortidaClick. PhaseEntered enables Cancel only where the driver would act on it.
 */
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
#include "transfer/transfer_kind.h"

namespace korvex {
namespace {

constexpr int kClientWidth = 356;
constexpr int kClientHeight = 131;
constexpr int kTextWidth = 333;
// The timer looks at the clock this often; the start delay itself is measured on the clock,
// so tests let it pass without waiting.
constexpr int kTimerPollMs = 50;

// What the window says before the transfer's first step has said anything.
constexpr char kGettingReady[] = "Preparing...";

QProgressBar* ProgressBar(const char* name, QWidget* parent) {
    auto* bar = new QProgressBar(parent);
    bar->setObjectName(QString::fromLatin1(name));
    bar->setRange(0, 100);
    bar->setValue(0);
    bar->setOrientation(Qt::Horizontal);
    bar->setFixedWidth(kTextWidth);
    return bar;
}

QString Utf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// "Logger 3 of 50" while the third of fifty loggers is received.
QString LoggerOfLoggers(int done, int count) {
    // std::min keeps the number at the count once all are done: after 50 of 50, done + 1 is 51 but
    // the text reads "Logger 50 of 50".
    return QStringLiteral("Logger %1 of %2").arg(std::min(done + 1, count)).arg(count);
}

}  // namespace

TTransmit::TTransmit(CommandLink& link, WorkDirectories dirs, QWidget* parent)
    : QDialog(parent), link_(link), dirs_(std::move(dirs)) {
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

TTransmit::~TTransmit() = default;

void TTransmit::BuildControls() {
    File = new QLabel(this);
    File->setObjectName(QStringLiteral("File"));
    File->setAlignment(Qt::AlignCenter);
    File->setFixedWidth(kTextWidth);
    BarraProgres = ProgressBar("BarraProgres", this);
    BarraProgres->setFormat(QStringLiteral("%p%"));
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
    request_.kind = kind;
    request_.path = text;
    started_ = true;
    const bool accepted = IsTransferKind(kind);
    if (accepted) {
        // Said at once, so the window is never blank while the start delay runs.
        SetCaption(TransferCaption(kind, request_.value));
        SetProgressText(kGettingReady);
    }
    // The timer starts even for a refused kind, so the window still closes itself after the delay,
    // with kTransferFailed.
    EnableTimer();
    return accepted;
}

int TTransmit::StartWithValue(int kind, const QString& text, int value) {
    request_.value = value;
    Start(kind, text);
    return 0;
}

void TTransmit::StartJob(const std::string& caption, TransferJobSteps steps) {
    steps_ = std::move(steps);
    SetCaption(caption);
    SetProgressText(kGettingReady);
    EnableTimer();
}

void TTransmit::SetDeleteChannels(bool on) {
    request_.deleteChannels = on;
}

void TTransmit::EnableTimer() {
    startedAtMs_ = CurrentClock().NowMs();
    Timer1->start();
}

void TTransmit::Timer1Timer() {
    // Polls until kStartDelayMs has passed on CurrentClock since EnableTimer; finished_ covers a
    // Cancel pressed before then.
    if (finished_ || busy_ || CurrentClock().NowMs() - startedAtMs_ < kStartDelayMs) {
        return;
    }
    Timer1->stop();
    // From here busy_ tells SortidaClick that the transfer runs, so Cancel goes to the driver
    // instead of closing the window.
    busy_ = true;
    // A refused kind ends with result 2 and nothing sent.
    if (steps_ || IsTransferKind(request_.kind)) {
        result_ = steps_ ? steps_(*this) : Run(request_);
    }
    // A job succeeds when its steps return 0. A single transfer also needs an accepted kind, so a
    // refused one ends failed even though result_ is still 0.
    const bool succeeded = result_ == 0 && (steps_ || IsTransferKind(request_.kind));
    busy_ = false;
    finished_ = true;
    done(succeeded ? kTransferSucceeded : kTransferFailed);
}

int TTransmit::Run(const TransferRequest& request) {
    if (cancelled_) {
        return err::kUserBreak;
    }
    request_ = request;
    started_ = true;
    // A new driver for each transfer, since a driver runs exactly one. While it is set,
    // SortidaClick and PhaseEntered use it.
    driver_ = std::make_unique<TransferDriver>(*this, link_, dirs_);
    driver_->SetDeleteChannels(request.deleteChannels);
    driver_->StartWithValue(request.kind, request.path, request.value);
    const bool succeeded = driver_->Tick() == kTransferSucceeded;
    const int result = driver_->TransferResult();
    // Reset at once, so a Cancel between a job's items takes the branch of SortidaClick that has
    // no driver.
    driver_.reset();
    // A transfer that ended by Cancel also stops the rest of the job.
    cancelled_ = cancelled_ || result == err::kUserBreak;
    // The last phase may have left Cancel disabled, so it is enabled again for the time between
    // items.
    EnableCancel(true, {});
    return succeeded ? 0 : result;
}

void TTransmit::ShowItem(int number, int count, const std::string& label) {
    // The second bar counts finished items: item 3 of 5 sets it to 2 of 5, with the label in its
    // text.
    ShowSecondBar(number - 1, count,
                  QStringLiteral("%1, %2 of %3").arg(Utf8(label)).arg(number).arg(count));
}

void TTransmit::ShowText(const std::string& text) {
    SetProgressText(text);
}

void TTransmit::SortidaClick() {
    if (finished_) {
        return;
    }
    if (!busy_) {
        // Pressed before the start: the transfer never runs.
        cancelled_ = true;
        finished_ = true;
        result_ = err::kUserBreak;
        Timer1->stop();
        done(kTransferFailed);
        return;
    }
    if (driver_) {
        driver_->Cancel();
        // Cancel may do nothing in this phase, so the job counts as cancelled only if the driver
        // wrote kUserBreak into the code.
        cancelled_ = cancelled_ || code == err::kUserBreak;
    } else {
        // Between the transfers of a job: it stops before its next item.
        cancelled_ = true;
    }
}

void TTransmit::reject() {
    SortidaClick();
}

void TTransmit::closeEvent(QCloseEvent* event) {
    // Ignored, so the window closes only through done(), called by SortidaClick or Timer1Timer.
    event->ignore();
    SortidaClick();
}

void TTransmit::SetCaption(std::string_view caption) {
    setWindowTitle(Utf8(caption));
}

void TTransmit::SetProgressText(std::string_view text) {
    const QString whole = Utf8(text);
    // Long texts such as paths are shortened in the middle to the label's width, and the whole
    // text then goes to the tooltip.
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
    ShowSecondBar(0, maximum, LoggerOfLoggers(0, maximum));
}

void TTransmit::StepLoggerProgress() {
    // The next count comes from the bar itself: after ShowLoggerProgress(50) the bar is at 0, and
    // the first step sets 1 with "Logger 2 of 50".
    const int done = LoggerProgress->value() + 1;
    ShowSecondBar(done, LoggerProgress->maximum(),
                  LoggerOfLoggers(done, LoggerProgress->maximum()));
}

void TTransmit::ShowSecondBar(int value, int maximum, const QString& text) {
    LoggerProgress->setRange(0, maximum);
    LoggerProgress->setValue(value);
    LoggerProgress->setFormat(text);
    LoggerProgress->show();
}

void TTransmit::PhaseEntered(TransferPhase phase) {
    const int kind = driver_ ? driver_->Kind() : request_.kind;
    EnableCancel(CancelEffectOf(kind, phase) != CancelEffect::None, WhyCancelWaits(kind, phase));
}

void TTransmit::EnableCancel(bool enabled, std::string_view why) {
    Sortida->setEnabled(enabled);
    Sortida->setToolTip(enabled ? QString() : Utf8(why));
}

}  // namespace korvex
