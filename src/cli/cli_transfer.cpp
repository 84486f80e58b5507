#include "cli/cli_transfer.h"

#include <csignal>
#include <cstdio>
#include <string>

#include "base/event_pump.h"
#include "base/show_error.h"
#include "cli/terminal.h"
#include "cli/terminal_text.h"
#include "transfer/interruption.h"
#include "transfer/transfer_context.h"
#include "transfer/transfer_driver.h"
#include "transfer/transfer_kind.h"

namespace korvex {
namespace {

volatile std::sig_atomic_t interrupted = 0;

extern "C" void OnInterrupt(int) {
    interrupted = 1;
}

// Caption, progress text and percentage on one line of standard error. On a terminal the line
// is rewritten in place; into a file or a pipe a line is written only when the texts change,
// so a log does not grow by one line per record.
class ProgressLine : public TransferContext {
  public:
    ~ProgressLine() override { Finish(); }

    void SetCaption(std::string_view caption) override {
        caption_ = caption;
        Show(true);
    }
    void SetProgressText(std::string_view text) override {
        text_ = text;
        Show(true);
    }
    void SetProgressRange(int minimum, int maximum) override {
        minimum_ = minimum;
        maximum_ = maximum;
        position_ = minimum;
        Show(false);
    }
    void SetProgressPosition(int position) override {
        position_ = position;
        Show(false);
    }
    void StepProgress() override {
        if (position_ < maximum_) {
            ++position_;
        }
        Show(false);
    }
    void ShowLoggerProgress(int maximum) override {
        loggerMaximum_ = maximum;
        loggerPosition_ = 0;
        Show(false);
    }
    void StepLoggerProgress() override {
        if (loggerPosition_ < loggerMaximum_) {
            ++loggerPosition_;
        }
        Show(false);
    }

    // The loggers whose receive has ended, while every logger is received.
    int LoggersStepped() const { return loggerPosition_; }

    // Ends the rewritten line, so what follows starts on a line of its own.
    void Finish() {
        if (open_) {
            std::fputc('\n', stderr);
            open_ = false;
        }
    }

  private:
    int Percent() const {
        const int span = maximum_ - minimum_;
        return span > 0 ? (position_ - minimum_) * 100 / span : 0;
    }

    // The second bar as "logger 3/50": the logger being received of those found.
    std::string LoggerCount() const {
        if (loggerMaximum_ <= 0) {
            return {};
        }
        const int current = loggerPosition_ < loggerMaximum_ ? loggerPosition_ + 1 : loggerMaximum_;
        return " logger " + std::to_string(current) + "/" + std::to_string(loggerMaximum_);
    }

    void Show(bool textChanged) {
        // A path in the texts may hold anything; the terminal gets it escaped.
        const std::string line = EscapedText(caption_ + (text_.empty() ? "" : " " + text_)) +
                                 LoggerCount() + " " + std::to_string(Percent()) + "%";
        if (terminal_) {
            std::fprintf(stderr, "\r\033[K%s", line.c_str());
            open_ = true;
        } else if (textChanged) {
            std::fprintf(stderr, "%s\n", line.c_str());
        }
        std::fflush(stderr);
    }

    const bool terminal_ = StandardErrorIsTerminal();
    bool open_ = false;
    std::string caption_;
    std::string text_;
    int minimum_ = 0;
    int maximum_ = 100;
    int position_ = 0;
    int loggerMaximum_ = 0;  // 0 while the second bar is hidden
    int loggerPosition_ = 0;
};

// Ctrl+C reaches the driver as a press of Cancel, between the slices of a read and the steps
// of a transfer, where the window would see its button.
class InterruptAsCancel {
  public:
    explicit InterruptAsCancel(TransferDriver& driver)
        : previous_(std::signal(SIGINT, OnInterrupt)) {
        interrupted = 0;
        SetEventPump([&driver] {
            if (interrupted != 0) {
                interrupted = 0;
                driver.Cancel();
            }
        });
    }
    ~InterruptAsCancel() {
        SetEventPump({});
        std::signal(SIGINT, previous_ == SIG_ERR ? SIG_DFL : previous_);
    }
    InterruptAsCancel(const InterruptAsCancel&) = delete;
    InterruptAsCancel& operator=(const InterruptAsCancel&) = delete;

  private:
    void (*previous_)(int);
};

// How the technician starts a cut send or upgrade over from the command line.
std::string_view StartOverText(int kind) {
    return kind == kUpgradeFirmware || kind == kSendLoader ? "run upgrade again"
                                                           : "run send-group again";
}

}  // namespace

CliTransferResult RunCliTransfer(CommandLink& link, const WorkDirectories& dirs, int kind,
                                 const QString& text, int value, bool deleteChannels) {
    HeldMessages held;
    ProgressLine progress;
    TransferDriver driver(progress, link, dirs);
    driver.SetDeleteChannels(deleteChannels);
    if (kind == kReceiveAllLoggersPerFile) {
        driver.SetLoggerFolder(text);
    }
    driver.StartWithValue(kind, text, value);
    {
        const InterruptAsCancel cancelOnInterrupt(driver);
        driver.Tick();
    }
    progress.Finish();
    const int result = driver.TransferResult();
    // Asked while the messages are held: a gone instrument is said once, not twice.
    const std::optional<std::string> advice =
        DescribeInterruption(link, kind, result, progress.Phase(), StartOverText(kind));
    held.Release(result);
    if (advice) {
        std::fprintf(stderr, "%s\n", advice->c_str());
    }
    return {result, progress.LoggersStepped()};
}

}  // namespace korvex
