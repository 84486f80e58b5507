#pragma once

#include <string>
#include <string_view>

#include <QString>

namespace korvex {

// Text that came from the instrument or from a file, made safe for a terminal: every byte
// outside printable ASCII (control characters, escape sequences, 8-bit bytes) is shown as
// \xHH and a backslash as \\, so a spoofed answer can never drive the terminal.
std::string TerminalText(std::string_view text);

// A file name or path the same way, in the bytes the file system uses.
std::string TerminalPath(const QString& path);

}  // namespace korvex
