#pragma once

#include <string>
#include <string_view>

namespace korvex {

// Bytes as one line of printable ASCII, so that what came from the instrument or a file can
// neither break a line of a journal nor drive a terminal: CR, LF and tab as "\r", "\n" and
// "\t", a backslash as "\\", every other byte outside printable ASCII as "\xNN" (upper-case
// hexadecimal).
std::string EscapedText(std::string_view bytes);

// The bytes an EscapedText line stands for. A backslash that starts no escape stays as it is,
// so a hand-written text with a lone backslash keeps it.
std::string UnescapedText(std::string_view text);

}  // namespace korvex
