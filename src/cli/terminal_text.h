#pragma once

#include <string>

#include <QString>

#include "base/escaped_text.h"

namespace korvex {

// A file name or path as the terminal may show it: the bytes the file system uses, escaped
// as everything that came from the instrument or a file is (`EscapedText`), so a spoofed
// name can never drive the terminal.
std::string TerminalPath(const QString& path);

}  // namespace korvex
