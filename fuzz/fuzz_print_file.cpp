// Logger files of any content, as the print conversion reads them: it always finishes with a
// whole print file whose title box keeps its width.
#include <QFile>
#include <cstddef>
#include <cstdint>

#include "loggers/print_file.h"
#include "scratch_input.h"

using namespace korvex;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const QString loggerPath = fuzz::InputFile("temp00.log", data, size);
    if (loggerPath.isEmpty()) {
        return 0;
    }
    const QString printPath = fuzz::ScratchPath("print00.txt");
    if (ConvertLoggerToPrintFile(loggerPath, printPath) != 0) {
        __builtin_trap();
    }
    QFile print(printPath);
    if (!print.open(QIODevice::ReadOnly)) {
        __builtin_trap();
    }
    (void)print.readLine();
    const QByteArray titleLine = print.readLine();
    if (titleLine.size() != 36 || !titleLine.endsWith("\r\n")) {  // 34 characters and CR LF
        __builtin_trap();
    }
    return 0;
}
