#pragma once

namespace korvex {

// Whether the tool talks to a person: questions are asked only on a terminal, and the progress
// line is rewritten in place only there.
bool StandardInputIsTerminal();
bool StandardErrorIsTerminal();

}  // namespace korvex
