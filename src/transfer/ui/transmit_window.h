#pragma once

#include <QDialog>
#include <cstdint>
#include <memory>
#include <string>

#include "base/settings.h"
#include "transfer/transfer_context.h"
#include "transfer/transfer_driver.h"
#include "transfer/transfer_job.h"

class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

namespace korvex {

class CommandLink;

// The small modal window every long exchange with the instrument runs in: one transfer (or one
// job of several) per window, started one second after Start by its timer, ended by the
// transfer itself with result 1 (success) or 2 (failure). It has no close box: Escape, Alt+F4
// and the window manager's close all do what Cancel does for the kind and its phase, and
// nothing else. Cancel is greyed out, with a tooltip saying why, where it would do nothing.
//
// The handlers are public so that tests drive the window the way its timer and button do.
class TTransmit : public QDialog, public TransferContext, private TransferJob {
    Q_OBJECT

  public:
    TTransmit(CommandLink& link, WorkDirectories dirs, QWidget* parent = nullptr);
    ~TTransmit() override;

    // The start delay: the first tick runs the transfer this long after Start.
    static constexpr int kStartDelayMs = 1000;

    // True when the kind's transfer exists. Either way the timer starts, so a refused kind
    // closes the window at the first tick with result 2 and a TransferResult of 0.
    bool Start(int kind, const QString& text);
    // Stores the value (logger number, plan index), then Start. Returns 0.
    int StartWithValue(int kind, const QString& text, int value);
    // A job of several transfers under `caption`, run at the first tick.
    void StartJob(const std::string& caption, TransferJobSteps steps);
    // The upgrade's "Delete Channels Plan" box, handed to the driver before Start.
    void SetDeleteChannels(bool on);
    bool DeleteChannels() const { return request_.deleteChannels; }
    // The value the transfer (or the job) returned; -98 when Cancel came before the start.
    int TransferResult() const { return result_; }
    // The kind and the file (or other text) of the transfer the window was started with,
    // refused or not, or of a job's transfer that runs (or ran last); -1 before either.
    int Kind() const { return started_ ? request_.kind : -1; }
    const QString& Text() const { return request_.path; }
    bool Busy() const { return busy_; }

    // The timer: runs the transfer once the start delay has passed on the clock, then closes
    // the window with its result.
    void Timer1Timer();
    // Cancel: before the start it ends the window at once with -98 and nothing sent; during
    // the transfer it acts by the kind's rule for the phase; afterwards it does nothing.
    void SortidaClick();

    // TransferContext.
    void SetCaption(std::string_view caption) override;
    void SetProgressText(std::string_view text) override;
    void SetProgressRange(int minimum, int maximum) override;
    void SetProgressPosition(int position) override;
    void StepProgress() override;
    void ShowLoggerProgress(int maximum) override;
    void StepLoggerProgress() override;
    void PhaseEntered(TransferPhase phase) override;

    QLabel* File = nullptr;
    QProgressBar* BarraProgres = nullptr;
    QProgressBar* LoggerProgress = nullptr;
    QPushButton* Sortida = nullptr;
    QTimer* Timer1 = nullptr;

  public slots:
    // Escape ends here: it is the Cancel button, never a way around the transfer.
    void reject() override;

  protected:
    // Alt+F4 and the window manager's close: Cancel as well.
    void closeEvent(QCloseEvent* event) override;

  private:
    // TransferJob.
    int Run(const TransferRequest& request) override;
    void ShowItem(int number, int count, const std::string& label) override;
    void ShowText(const std::string& text) override;
    bool Cancelled() const override { return cancelled_; }

    void BuildControls();
    void EnableTimer();
    void ShowSecondBar(int value, int maximum, const QString& text);
    void EnableCancel(bool enabled, std::string_view why);

    CommandLink& link_;
    WorkDirectories dirs_;
    TransferRequest request_;
    TransferJobSteps steps_;
    // The transfer that runs now; none before, between and after the transfers.
    std::unique_ptr<TransferDriver> driver_;
    std::int64_t startedAtMs_ = 0;
    bool started_ = false;
    bool busy_ = false;
    bool finished_ = false;
    bool cancelled_ = false;
    int result_ = 0;
};

}  // namespace korvex
