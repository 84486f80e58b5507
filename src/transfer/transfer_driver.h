#pragma once

#include <QString>

#include "base/settings.h"
#include "transfer/transfer_context.h"

namespace korvex {

class CommandLink;

// The modal results a transfer ends with.
constexpr int kTransferSucceeded = 1;
constexpr int kTransferFailed = 2;

// One transfer from start to end, the same for the transfer window, the command-line tool and
// the tests: the kind and its file, the one run, Cancel by the kind's rule, and one result.
// Exactly one transfer per driver.
class TransferDriver {
  public:
    TransferDriver(TransferContext& context, CommandLink& link, WorkDirectories dirs);

    // Stores the kind and the text when the kind is known (true); otherwise stores nothing and
    // the run ends at once with kTransferFailed and a result of 0.
    bool Start(int kind, const QString& text);
    // Stores the value (logger number, plan index), then Start. Returns 0. Kinds 40 and 41
    // are told apart by their kind; the value callers pass with them is not needed.
    int StartWithValue(int kind, const QString& text, int value);

    // The upgrade window's "Delete Channels Plan" box, read by the upgrade (kind 273): the
    // plan sector is erased too and every firmware record is sent.
    void SetDeleteChannels(bool on) { deleteChannels_ = on; }
    // The folder kind 41 writes the loggers' files into; the temporary work folder unless set
    // (the command-line tool names one of the user's).
    void SetLoggerFolder(const QString& folder) { loggerFolder_ = folder; }

    // The timer tick: runs the transfer once and returns kTransferSucceeded when it returned
    // 0, else kTransferFailed. A refused kind, or a Cancel before this tick, sends nothing.
    int Tick();

    // The Cancel button. Before the tick it ends the transfer with -98 at once (Finished()
    // turns true and nothing is ever sent); while the transfer runs it acts as the kind and the
    // phase say (CancelEffectOf), and a read waiting for an answer then gives up at once;
    // afterwards nothing.
    void Cancel();

    bool Busy() const { return busy_; }
    bool Finished() const { return finished_; }
    int Kind() const { return kind_; }
    // The value the transfer returned (0 for a refused kind, -98 after an early Cancel).
    int TransferResult() const { return result_; }

  private:
    int RunKind();

    TransferContext& context_;
    CommandLink& link_;
    WorkDirectories dirs_;
    int kind_ = -1;
    QString text_;
    int value_ = 0;
    bool deleteChannels_ = false;
    QString loggerFolder_;
    int result_ = 0;
    bool busy_ = false;
    bool finished_ = false;
};

}  // namespace korvex
