// Logger files of any content, as the logger view reads them: the reader finishes without a
// crash and never holds more rows than the grid.
#include <cstddef>
#include <cstdint>

#include "loggers/logger_reading.h"
#include "scratch_input.h"

using namespace korvex;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const QString path = fuzz::InputFile("temp00.log", data, size);
    if (path.isEmpty()) {
        return 0;
    }
    LoggerContents contents;
    (void)ReadLoggerFile(path, contents);
    if (contents.rows.size() > static_cast<std::size_t>(kMaxLoggerGridRows)) {
        __builtin_trap();
    }
    return 0;
}
