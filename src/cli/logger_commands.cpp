#include <QDateTime>
#include <QDir>
#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "base/error_table.h"
#include "base/file_utils.h"
#include "base/outcome_text.h"
#include "base/show_error.h"
#include "cli/cli_commands.h"
#include "cli/cli_transfer.h"
#include "cli/outcome_line.h"
#include "cli/receive_check.h"
#include "cli/terminal_text.h"
#include "link/instrument.h"
#include "loggers/index_entry.h"
#include "loggers/index_file.h"
#include "loggers/logger_names.h"
#include "transfer/receive_transfers.h"
#include "transfer/transfer_kind.h"

namespace korvex {
namespace {

// A receive into `path` (for kind 41 the folder of the loggers' files); nothing when it did
// not end well, after saying why.
std::optional<CliTransferResult> Transfer(Instrument& instrument, const WorkDirectories& dirs,
                                          int kind, const QString& path, int logger = 0) {
    const CliTransferResult result =
        RunCliTransfer(instrument.Commands(), dirs, kind, path, logger);
    // The one failure a transfer shows no message for.
    if (result.code == err::kCannotCreateFile) {
        std::fprintf(stderr, "the %s \"%s\" cannot be created\n",
                     kind == kReceiveAllLoggersPerFile ? "folder" : "file",
                     TerminalPath(path).c_str());
    }
    return result.code == 0 ? std::optional(result) : std::nullopt;
}

std::optional<CliTransferResult> Receive(Instrument& instrument, const WorkDirectories& dirs,
                                         int kind, const QString& path) {
    return ReadyToReceive(instrument) ? Transfer(instrument, dirs, kind, path) : std::nullopt;
}

// The window offers only stored loggers; here an empty slot can be named, and its receive would
// write a logger file of zeros. A slot whose entry cannot be read is left to the receive, which
// says why.
bool EmptySlot(Instrument& instrument, int logger) {
    std::string entry;
    if (instrument.Commands().QueryCommand(LoggerHeaderQuery(logger), entry) < 0 || entry.empty()) {
        return false;
    }
    return !HoldsLogger(entry);
}

// The entry's time, date, audio carrier and units, a tab before each.
std::string IndexColumns(const std::string& entry) {
    std::string columns;
    for (const IndexField field :
         {IndexField::Time, IndexField::Date, IndexField::AudioCarrier, IndexField::Units}) {
        // What came from the instrument is escaped; the tabs between the columns stay.
        columns += '\t' + EscapedText(DecodeIndexField(entry, field, kUnitsDbuv).text);
    }
    return columns;
}

void PrintStoredLoggers(const std::vector<std::string>& entries) {
    bool any = false;
    for (std::size_t number = 0; number < entries.size(); ++number) {
        const std::string& entry = entries[number];
        if (HoldsLogger(entry)) {
            std::printf("%zu%s\n", number, IndexColumns(entry).c_str());
            any = true;
        }
    }
    if (!any) {
        std::fputs("the instrument holds no logger\n", stderr);
    }
}

int StoredLoggerCount(const QString& indexPath) {
    const std::optional<std::vector<std::string>> entries = ReadIndexEntries(indexPath);
    return entries ? static_cast<int>(std::count_if(entries->begin(), entries->end(),
                                                    [](const auto& e) { return HoldsLogger(e); }))
                   : 0;
}

// Every logger in one file when the user names none: a new file in the loggers folder named
// after the time of the receive, so that no earlier receive is written over.
QString NewAllLoggersFile(const QString& loggersDir) {
    QDir().mkpath(loggersDir);
    return FreeMultipleLoggerPath(loggersDir, QDateTime::currentDateTime());
}

}  // namespace

int RunListLoggers(Instrument& instrument, const WorkDirectories& dirs) {
    // The index goes through a scratch file of the temporary work folder, as in the window.
    const QString scratch = FreeTempFileName(dirs, kScratchCopy);
    const bool received = Receive(instrument, dirs, kReceiveLoggerIndex, scratch).has_value();
    const std::optional<std::vector<std::string>> entries =
        received ? ReadIndexEntries(scratch) : std::nullopt;
    DeleteFile(scratch);
    if (!received) {
        return 1;
    }
    if (!entries) {
        ShowError(err::kUnableToOpenFile);
        return 1;
    }
    PrintStoredLoggers(*entries);
    return 0;
}

int RunReceiveIndex(Instrument& instrument, const WorkDirectories& dirs, const QString& path) {
    if (!Receive(instrument, dirs, kReceiveLoggerIndex, path)) {
        return 1;
    }
    SetOutcomeLine(IndexReceivedIntoText(StoredLoggerCount(path), WholePath(path)));
    return 0;
}

int RunReceiveLogger(Instrument& instrument, const WorkDirectories& dirs, int logger,
                     const QString& path) {
    if (!ReadyToReceive(instrument)) {
        return 1;
    }
    if (EmptySlot(instrument, logger)) {
        std::fprintf(stderr, "logger %d is not stored in the instrument\n", logger);
        return 1;
    }
    if (!Transfer(instrument, dirs, kReceiveLogger, path, logger)) {
        return 1;
    }
    SetOutcomeLine(LoggerReceivedText(logger, WholePath(path)));
    return 0;
}

int RunReceiveAllLoggers(Instrument& instrument, const WorkDirectories& dirs, const QString& path) {
    const QString file = path.isEmpty() ? NewAllLoggersFile(dirs.loggersDir) : path;
    const std::optional<CliTransferResult> received =
        Receive(instrument, dirs, kReceiveAllLoggersOneFile, file);
    if (!received) {
        return 1;
    }
    SetOutcomeLine(LoggersSavedText(received->loggersReceived, WholePath(file)));
    return 0;
}

int RunReceiveLoggerFiles(Instrument& instrument, const WorkDirectories& dirs,
                          const QString& folder) {
    // Created by the transfer when missing; named whole, as the progress line shows it.
    const QString whole = QDir::toNativeSeparators(WholePath(folder));
    const std::optional<CliTransferResult> received =
        Receive(instrument, dirs, kReceiveAllLoggersPerFile, whole);
    if (!received) {
        return 1;
    }
    SetOutcomeLine(LoggersSavedText(received->loggersReceived, whole));
    return 0;
}

}  // namespace korvex
