#include <QDir>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "base/error_table.h"
#include "base/file_utils.h"
#include "base/show_error.h"
#include "cli/cli_commands.h"
#include "cli/cli_transfer.h"
#include "cli/receive_check.h"
#include "cli/terminal_text.h"
#include "link/instrument.h"
#include "loggers/index_entry.h"
#include "loggers/index_file.h"
#include "transfer/receive_transfers.h"
#include "transfer/transfer_kind.h"

namespace korvex {
namespace {

// A receive into `path` (for kind 41 the folder of the loggers' files).
int Transfer(Instrument& instrument, const WorkDirectories& dirs, int kind, const QString& path,
             int logger = 0) {
    const int result = RunCliTransfer(instrument.Commands(), dirs, kind, path, logger);
    // The one failure a transfer shows no message for.
    if (result == err::kCannotCreateFile) {
        std::fprintf(stderr, "the %s \"%s\" cannot be created\n",
                     kind == kReceiveAllLoggersPerFile ? "folder" : "file",
                     TerminalPath(path).c_str());
    }
    return result == 0 ? 0 : 1;
}

int Receive(Instrument& instrument, const WorkDirectories& dirs, int kind, const QString& path) {
    return ReadyToReceive(instrument) ? Transfer(instrument, dirs, kind, path) : 1;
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
        columns += '\t' + TerminalText(DecodeIndexField(entry, field, kUnitsDbuv).text);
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

}  // namespace

int RunListLoggers(Instrument& instrument, const WorkDirectories& dirs) {
    // The index goes through a scratch file of the temporary work folder, as in the window.
    const QString scratch = FreeTempFileName(dirs, kScratchCopy);
    const int result = Receive(instrument, dirs, kReceiveLoggerIndex, scratch);
    const std::optional<std::vector<std::string>> entries =
        result == 0 ? ReadIndexEntries(scratch) : std::nullopt;
    DeleteFile(scratch);
    if (result != 0) {
        return result;
    }
    if (!entries) {
        ShowError(err::kUnableToOpenFile);
        return 1;
    }
    PrintStoredLoggers(*entries);
    return 0;
}

int RunReceiveIndex(Instrument& instrument, const WorkDirectories& dirs, const QString& path) {
    return Receive(instrument, dirs, kReceiveLoggerIndex, path);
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
    return Transfer(instrument, dirs, kReceiveLogger, path, logger);
}

int RunReceiveAllLoggers(Instrument& instrument, const WorkDirectories& dirs, const QString& path) {
    return Receive(instrument, dirs, kReceiveAllLoggersOneFile, path);
}

int RunReceiveLoggerFiles(Instrument& instrument, const WorkDirectories& dirs,
                          const QString& folder) {
    // Created by the transfer when missing; named whole, as the progress line shows it.
    return Receive(instrument, dirs, kReceiveAllLoggersPerFile,
                   QDir::toNativeSeparators(QDir(folder).absolutePath()));
}

}  // namespace korvex
