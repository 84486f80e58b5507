#include <QFileInfo>
#include <QTemporaryDir>

#include "base/error_table.h"
#include "base/outcome_text.h"
#include "base/settings.h"
#include "base/show_error.h"
#include "cli/cli_commands.h"
#include "cli/outcome_line.h"
#include "loggers/csv_export.h"
#include "loggers/print_file.h"
#include "loggers/ui/pdf_export.h"

namespace korvex {
namespace {

// Exit code of a command whose failure has a message of its own; `outcome` is said when it
// ended well.
int Finish(int code, std::string outcome) {
    if (code != 0) {
        ShowError(code);
        return 1;
    }
    SetOutcomeLine(std::move(outcome));
    return 0;
}

}  // namespace

int RunPrintFile(const QString& loggerPath, const QString& printPath) {
    return Finish(MakePrintFile(loggerPath, printPath), PrintFileWrittenText(WholePath(printPath)));
}

int RunExportCsv(const QString& loggerPath, const QString& csvPath) {
    return Finish(ExportLoggerCsv(loggerPath, csvPath), ExportedText(WholePath(csvPath)));
}

int RunExportPdf(const QString& loggerPath, const QString& pdfPath) {
    // The report's print file is a scratch file: it goes into a folder of its own rather than
    // into the folder the tool runs in.
    const QTemporaryDir scratch;
    if (!scratch.isValid()) {
        return Finish(err::kUnableToSaveFile, {});
    }
    WorkDirectories dirs;
    dirs.startDir = scratch.path();
    const PdfReport report{.title = QFileInfo(loggerPath).fileName(),
                           .simulated = CurrentSettings().simulated};
    return Finish(ExportLoggerPdf(loggerPath, pdfPath, dirs, report),
                  ExportedText(WholePath(pdfPath)));
}

}  // namespace korvex
