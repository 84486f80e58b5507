// The actions of the index window: identification, then the index receive, one logger into the
// view, all loggers into files, or the marked loggers received and printed.
#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <algorithm>
#include <map>
#include <vector>

#include "base/error_table.h"
#include "base/event_pump.h"
#include "base/file_utils.h"
#include "base/outcome_text.h"
#include "base/show_error.h"
#include "link/identification.h"
#include "link/instrument.h"
#include "loggers/logger_names.h"
#include "loggers/logger_reading.h"
#include "loggers/ui/logger_index_grid.h"
#include "loggers/ui/logger_index_window.h"
#include "loggers/ui/logger_view.h"
#include "loggers/ui/text_printing.h"
#include "transfer/transfer_driver.h"
#include "transfer/transfer_kind.h"

namespace korvex {
namespace {

const QString kIndexFileName = QStringLiteral("logger.tlg");

using LoggerFileTimes = std::map<QString, QDateTime>;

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

// The loggers' own files in the temporary folder, each with when it was written.
LoggerFileTimes LoggerFilesIn(const QString& folder) {
    LoggerFileTimes files;
    for (const QFileInfo& file :
         QDir(folder).entryInfoList({QStringLiteral("temp??.log")}, QDir::Files)) {
        files[file.fileName()] = file.lastModified();
    }
    return files;
}

// How many of those files are new or written again since `before`.
int WrittenSince(const LoggerFileTimes& before, const QString& folder) {
    int written = 0;
    for (const auto& [name, time] : LoggerFilesIn(folder)) {
        const auto earlier = before.find(name);
        written += earlier == before.end() || earlier->second != time ? 1 : 0;
    }
    return written;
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
        outcome_.clear();
        const int result = RunMainProgramAction(action, WorkPath(dirs_, kTempWork));
        // Every failure has been shown already: by the transfer window after it closed, or
        // by the print of a logger whose print file could not be made.
        if (result >= 0) {
            ReceiveAll->setEnabled(true);
        }
        // What went well is said where the technician looks, without a box to close.
        SetStatus(result >= 0 && !outcome_.isEmpty() ? outcome_ : QStringLiteral("Status : Ready"));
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
        case kPrintMarkedLoggers: {
            const int result = PrintMarkedLoggers(folder);
            // The loop stops at the first logger that was not printed.
            SetOutcome(LoggersPrintedText(printCount_));
            return result;
        }
    }
    return 0;
}

void TResumLogger::SetOutcome(const std::string& text) {
    outcome_ = QString::fromStdString(text);
}

void TResumLogger::ShowLoggerView(const QString& path) {
    TKv10Datalogger view(dirs_, this);
    view.SetLoggerFile(path);
    view.SetShowModally(showModally_);
    showModally_(view);
    // What was last done in the view (saved, exported, printed) is what the technician did.
    if (const QString said = view.Missatge->text(); !said.isEmpty()) {
        outcome_ = said;
    }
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
        SetOutcome(IndexReceivedText(loggerCount_));
    }
    SetIndexButtons(loggerCount_ > 0 && result > 0 ? 1 : 3);
    return result;
}

int TResumLogger::ReceiveOneLogger(const QString& folder, int logger) {
    const QString path = TempFileName(kLoggerTemp, logger, folder);
    const int result = RunTransfer(kReceiveLogger, path, logger);
    if (result == 0) {
        SetOutcome(LoggerReceivedText(logger, path));
        SetStatus(outcome_);
        ShowLoggerView(path);
    }
    SetIndexButtons(1);
    return result;
}

int TResumLogger::ReceiveAllLoggerFiles(const QString& folder, int logger) {
    SetStatus(QStringLiteral("Receiving All Logger"));
    const int result =
        TipusFitxer->isChecked() ? ReceiveAllIntoOneFile() : ReceiveAllIntoOwnFiles(folder, logger);
    SetIndexButtons(1);
    return result;
}

int TResumLogger::ReceiveAllIntoOneFile() {
    // A file of its own in the loggers folder, named after when the receive started, so no
    // receive writes over an earlier one.
    const QString folder = LoggersFolder(dirs_);
    QDir().mkpath(folder);
    const QString path = FreeMultipleLoggerPath(folder, QDateTime::currentDateTime());
    const int result = RunTransfer(kReceiveAllLoggersOneFile, path, kReceiveAllLoggersOneFile);
    if (result != 0) {
        return result;
    }
    std::vector<LoggerInFile> loggers;
    (void)ReadEveryLogger(path, loggers);
    SetOutcome(LoggersSavedText(static_cast<int>(loggers.size()), path));
    SetStatus(outcome_);
    if (!loggers.empty()) {
        ShowLoggerView(path);
    }
    return result;
}

int TResumLogger::ReceiveAllIntoOwnFiles(const QString& folder, int logger) {
    const LoggerFileTimes before = LoggerFilesIn(folder);
    const int result =
        RunTransfer(kReceiveAllLoggersPerFile, TempFileName(kLoggerTemp, logger, folder),
                    kReceiveAllLoggersPerFile);
    if (result == 0) {
        SetOutcome(LoggersSavedText(WrittenSince(before, folder), QDir(folder).path()));
    }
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
