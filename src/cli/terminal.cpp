/*
 * Reports whether standard input or standard error is attached to a terminal, using isatty and
 * fileno or their underscore forms on Windows.
 */
#include "cli/terminal.h"

#include <cstdio>

#ifdef _WIN32
#include <io.h>
#define KORVEX_ISATTY _isatty
#define KORVEX_FILENO _fileno
#else
#include <unistd.h>
#define KORVEX_ISATTY isatty
#define KORVEX_FILENO fileno
#endif

namespace korvex {

bool StandardInputIsTerminal() {
    return KORVEX_ISATTY(KORVEX_FILENO(stdin)) != 0;
}

bool StandardErrorIsTerminal() {
    return KORVEX_ISATTY(KORVEX_FILENO(stderr)) != 0;
}

}  // namespace korvex
