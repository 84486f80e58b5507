// Logger files of any content, as the logger view reads them: the reader finishes without a
// crash and never holds more rows than the grid.
#include <QFile>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>

#include "loggers/logger_reading.h"

using namespace korvex;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static QTemporaryDir scratch;
    const QString path = scratch.filePath("temp00.log");
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            return 0;
        }
        file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    }
    LoggerContents contents;
    (void)ReadLoggerFile(path, contents);
    if (contents.rows.size() > static_cast<std::size_t>(kMaxLoggerGridRows)) {
        __builtin_trap();
    }
    return 0;
}
