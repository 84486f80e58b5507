#include <QFileInfo>
#include <QTemporaryDir>

#include "base/error_table.h"
#include "base/settings.h"
#include "base/show_error.h"
#include "cli/cli_commands.h"
#include "loggers/csv_export.h"
#include "loggers/print_file.h"
#include "loggers/ui/pdf_export.h"

namespace korvex {
namespace {

// Exit code of a command whose failure has a message of its own.
int Finish(int code) {
    ShowError(code);
    return code == 0 ? 0 : 1;
}

}  // namespace

int RunPrintFile(const QString& loggerPath, const QString& printPath) {
    return Finish(MakePrintFile(loggerPath, printPath));
}

int RunExportCsv(const QString& loggerPath, const QString& csvPath) {
    return Finish(ExportLoggerCsv(loggerPath, csvPath));
}

int RunExportPdf(const QString& loggerPath, const QString& pdfPath) {
    // The report's print file is a scratch file: it goes into a folder of its own rather than
    // into the folder the tool runs in.
    const QTemporaryDir scratch;
    if (!scratch.isValid()) {
        return Finish(err::kUnableToSaveFile);
    }
    WorkDirectories dirs;
    dirs.startDir = scratch.path();
    const PdfReport report{.title = QFileInfo(loggerPath).fileName(),
                           .simulated = CurrentSettings().simulated};
    return Finish(ExportLoggerPdf(loggerPath, pdfPath, dirs, report));
}

}  // namespace korvex
