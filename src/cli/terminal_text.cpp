#include "cli/terminal_text.h"

#include <QFile>

namespace korvex {

std::string TerminalText(std::string_view text) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string shown;
    shown.reserve(text.size());
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\\') {
            shown += "\\\\";
        } else if (byte >= 0x20 && byte < 0x7F) {
            shown.push_back(c);
        } else {
            shown += "\\x";
            shown.push_back(kDigits[byte >> 4]);
            shown.push_back(kDigits[byte & 0x0F]);
        }
    }
    return shown;
}

std::string TerminalPath(const QString& path) {
    return TerminalText(QFile::encodeName(path).toStdString());
}

}  // namespace korvex
