// The actions of the index window: identification, then the index receive, one logger into the
// view, all loggers into files, or the marked loggers received and printed.
#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <algorithm>
#include <vector>

#include "base/error_table.h"
#include "base/event_pump.h"
#include "base/file_utils.h"
#include "base/show_error.h"
#include "link/identification.h"
#include "link/instrument.h"
#include "loggers/ui/logger_index_grid.h"
#include "loggers/ui/logger_index_window.h"
#include "loggers/ui/logger_view.h"
#include "loggers/ui/text_printing.h"
#include "transfer/transfer_driver.h"
#include "transfer/transfer_kind.h"

namespace korvex {
namespace {

const QString kIndexFileName = QStringLiteral("logger.tlg");

// The hourglass while the index arrives, the normal cursor back on every way out.
class HourglassCursor {
  public:
    HourglassCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~HourglassCursor() { QApplication::restoreOverrideCursor(); }
    HourglassCursor(const HourglassCursor&) = delete;
    HourglassCursor& operator=(const HourglassCursor&) = delete;
};

QString WithLogger(const char* status, int logger) {
    return QString::fromLatin1(status) + QString::number(logger);
}

}  // namespace

void TResumLogger::ReceiveIndexClick() {
    HourglassCursor hourglass;
    RunLoggerAction(kReceiveIndex);
}

void TResumLogger::RunLoggerAction(LoggerAction action) {
    // A second click while the instrument is being asked must not start a second action.
    if (busy_) {
        return;
    }
    busy_ = true;
    if (MainProgramRuns()) {
        SetIndexButtons(0);
        // The transfers write into it; where it cannot be had they end with -18, said below.
        CreateWorkPath(dirs_, kTempWork);
        const int result = RunMainProgramAction(action, WorkPath(dirs_, kTempWork));
        // Every failure has been shown already: by the transfer window after it closed, or
        // by the print of a logger whose print file could not be made.
        if (result >= 0) {
            ReceiveAll->setEnabled(true);
        }
        SetStatus(QStringLiteral("Status : Ready"));
    }
    busy_ = false;
}

bool TResumLogger::MainProgramRuns() {
    SetStatus(QStringLiteral("Checking Device Version"));
    ProcessPendingEvents();
    const int state = instrument_.Identify().CheckDeviceVersion();
    if (state == kMainProgram) {
        return true;
    }
    if (state == kBootProgram || state == kLoaderProgram) {
        ShowError(err::kDeviceStateNotSaved);
        SetStatus(QStringLiteral("Status : Ready"));
    } else {
        SetStatus(QStringLiteral("Communication Error"));
        ShowDeviceStateFailure(state);
    }
    return false;
}

int TResumLogger::RunMainProgramAction(LoggerAction action, const QString& folder) {
    switch (action) {
        case kReceiveIndex:
            return ReceiveIndexFile(folder);
        case kReceiveOneLogger:
            return ReceiveOneLogger(folder, CurrentLogger());
        case kReceiveAllLoggers:
            return ReceiveAllLoggerFiles(folder, CurrentLogger());
        case kPrintMarkedLoggers:
            return PrintMarkedLoggers(folder);
    }
    return 0;
}

int TResumLogger::CurrentLogger() const {
    return std::max(Graella->Row() - 1, 0);
}

int TResumLogger::RunTransfer(int kind, const QString& path, int value) {
    const TransferOutcome outcome =
        RunTransferWindow(this, instrument_.Commands(), dirs_, kind, path, value, showModally_);
    if (outcome.modalResult == kTransferSucceeded) {
        return 0;
    }
    if (outcome.transferResult == err::kCannotCreateFile) {
        // The one failure without a message of its own: nothing was received, and the
        // technician must not be left with a window that only says "Ready".
        ShowError(err::kUnableToSaveFile);
    }
    return outcome.transferResult;
}

int TResumLogger::ReceiveIndexFile(const QString& folder) {
    const QString path = folder + kIndexFileName;
    int result = RunTransfer(kReceiveLoggerIndex, path, 0);
    if (result == 0) {
        result = LoadLoggerIndex(path) ? 1 : 0;
    }
    SetIndexButtons(loggerCount_ > 0 && result > 0 ? 1 : 3);
    return result;
}

int TResumLogger::ReceiveOneLogger(const QString& folder, int logger) {
    const QString path = TempFileName(kLoggerTemp, logger, folder);
    const int result = RunTransfer(kReceiveLogger, path, logger);
    if (result == 0) {
        TKv10Datalogger view(dirs_, this);
        view.SetLoggerFile(path);
        showModally_(view);
    }
    SetIndexButtons(1);
    return result;
}

int TResumLogger::ReceiveAllLoggerFiles(const QString& folder, int logger) {
    SetStatus(QStringLiteral("Receiving All Logger"));
    const int kind =
        TipusFitxer->isChecked() ? kReceiveAllLoggersOneFile : kReceiveAllLoggersPerFile;
    const int result = RunTransfer(kind, TempFileName(kLoggerTemp, logger, folder), kind);
    SetIndexButtons(1);
    return result;
}

// Every marked logger is received and printed in one transfer window, which counts them.
int TResumLogger::PrintMarkedLoggers(const QString& folder) {
    std::vector<int> marked;
    for (int row = 1; row < LoggerIndexGrid::kRows; ++row) {
        if (Graella->Cell(LoggerIndexGrid::kPrintColumn, row) == LoggerIndexGrid::kMarked) {
            marked.push_back(row - 1);
        }
    }
    const auto printEach = [this, &folder, &marked](TransferJob& job) {
        const int count = static_cast<int>(marked.size());
        int result = 0;
        for (int at = 0; at < count && result >= 0; ++at) {
            job.ShowItem(at + 1, count, "Logger " + std::to_string(marked[at]));
            result = PrintMarkedLogger(job, folder, marked[at]);
        }
        return result;
    };
    const TransferOutcome outcome = RunTransferJob(this, instrument_.Commands(), dirs_,
                                                   "Print Loggers", printEach, showModally_);
    SetIndexButtons(1);
    return outcome.transferResult;
}

int TResumLogger::PrintMarkedLogger(TransferJob& job, const QString& folder, int logger) {
    const QString loggerPath = TempFileName(kPrintLoggerTemp, logger, folder);
    SetStatus(WithLogger("Receiving Logger ", logger));
    const int received = job.Run({kReceiveLogger, loggerPath, logger, false});
    if (received != 0) {
        // What a cancelled or failed receive left is no logger to print.
        SetStatus(QStringLiteral("Cancel Print Logger"));
        // A file that could not be created has no message of its own.
        return received == err::kCannotCreateFile ? err::kUnableToSaveFile : received;
    }
    SetStatus(WithLogger("Printing Logger ", logger));
    job.ShowText(WithLogger("Printing Logger ", logger).toStdString());
    return PrintLoggerFile(logger, loggerPath, dirs_);
}

}  // namespace korvex
