/*
 * Converts a path to its file-system bytes with QFile::encodeName, then escapes them.
 */
#include "cli/terminal_text.h"

#include <QFile>

namespace korvex {

std::string TerminalPath(const QString& path) {
    return EscapedText(QFile::encodeName(path).toStdString());
}

}  // namespace korvex
