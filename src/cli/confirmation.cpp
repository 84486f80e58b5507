/*
 * Prints the warning, then goes on at once with --yes, refuses when standard input is no terminal,
 * or else asks on standard error and reads one line of answer.
 */
#include "cli/confirmation.h"

#include <cstdio>
#include <iostream>

#include "cli/terminal.h"

namespace korvex {

bool ConfirmOnTerminal(const std::vector<std::string>& warning, const std::string& question,
                       bool confirmed) {
    for (const std::string& line : warning) {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
    // The warning is still printed when --yes skips the question.
    if (confirmed) {
        return true;
    }
    if (!StandardInputIsTerminal()) {
        std::fputs("not sent: standard input is not a terminal; pass --yes to send\n", stderr);
        return false;
    }
    std::fprintf(stderr, "%s [y/N] ", question.c_str());
    std::fflush(stderr);
    std::string answer;
    std::getline(std::cin, answer);
    // Only y, Y or yes agree; an empty line or end of input refuses.
    const bool yes = answer == "y" || answer == "Y" || answer == "yes";
    if (!yes) {
        std::fputs("not sent\n", stderr);
    }
    return yes;
}

}  // namespace korvex
