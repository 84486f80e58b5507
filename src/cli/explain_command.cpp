#include <cstdio>

#include "base/error_table.h"
#include "base/show_error.h"
#include "cli/cli_commands.h"

namespace korvex {

int RunExplain(const QString& code) {
    bool isNumber = false;
    const int value = code.toInt(&isNumber);
    const auto text = isNumber ? ErrorText(value) : std::nullopt;
    if (!text) {
        return 1;
    }
    std::printf("%s\n", ReadableText(*text).c_str());
    return 0;
}

}  // namespace korvex
