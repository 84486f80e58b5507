#pragma once

#include <string>
#include <vector>

namespace korvex {

// Prints the warning, then lets the technician answer `question` on a terminal. Elsewhere
// only `confirmed` (--yes) goes on, so a script never programs an instrument by accident.
// True to go on; otherwise says that nothing was sent.
bool ConfirmOnTerminal(const std::vector<std::string>& warning, const std::string& question,
                       bool confirmed);

}  // namespace korvex
