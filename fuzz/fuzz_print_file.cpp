// Logger files of any content, as the print conversion reads them: it always finishes with a
// whole print file whose title box keeps its width.
#include <QFile>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>

#include "loggers/print_file.h"

using namespace korvex;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static QTemporaryDir scratch;
    const QString loggerPath = scratch.filePath("temp00.log");
    const QString printPath = scratch.filePath("print00.txt");
    {
        QFile file(loggerPath);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            return 0;
        }
        file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    }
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
