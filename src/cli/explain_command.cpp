/*
 * Prints the message text for an error code given as a whole number, or says on standard error why
 * there is none.
 */
#include <cstdio>

#include "base/error_table.h"
#include "base/show_error.h"
#include "cli/cli_commands.h"
#include "cli/terminal_text.h"

namespace korvex {

int RunExplain(const QString& code) {
    bool isNumber = false;
    // toInt fails on empty or non-numeric text and on values beyond the int range.
    const int value = code.toInt(&isNumber);
    if (!isNumber) {
        std::fprintf(stderr, "explain: \"%s\" is not a code; codes are whole numbers such as -98\n",
                     EscapedText(code.toLocal8Bit().toStdString()).c_str());
        return 1;
    }
    const auto text = ErrorText(value);
    if (!text) {
        std::fprintf(stderr, "explain: %d has no message\n", value);
        return 1;
    }
    std::printf("%s\n", ReadableText(*text).c_str());
    return 0;
}

}  // namespace korvex
