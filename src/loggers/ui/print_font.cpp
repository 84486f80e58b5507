/*
 * Holds the print font size in one variable; SetPrintFontSize stores any value unchanged.
 */
#include "loggers/ui/print_font.h"

namespace korvex {
namespace {

int printFontSize = 6;

}  // namespace

int PrintFontSize() {
    return printFontSize;
}

void SetPrintFontSize(int size) {
    printFontSize = size;
}

}  // namespace korvex
