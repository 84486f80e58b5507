#pragma once

#include <string>

#include <QString>

namespace korvex {

// The sentence of base/outcome_text.h a command that ended well prints as its last line on
// standard output ("2 plans programmed into the instrument"). It is kept until the command has
// ended, so that a command that reported a failure on the way does not claim success.
void SetOutcomeLine(std::string text);

// Prints the kept sentence on standard output, escaped as every path the tool prints.
void PrintOutcomeLine();

// A path given on the command line (relative to the folder the tool runs in) made whole, as
// the outcome line names it.
QString WholePath(const QString& path);

}  // namespace korvex
