/*
 * Prints each message's text alone on standard error and records that a failure was shown.
 */
#include "cli/cli_display.h"

#include <cstdio>

namespace korvex {

void CliErrorDisplay::ShowMessage(const std::string&, const std::string& text, MessageIcon) {
    std::fprintf(stderr, "%s\n", ReadableText(text).c_str());
    failureShown_ = true;
}

}  // namespace korvex
