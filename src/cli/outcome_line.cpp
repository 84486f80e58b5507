/*
 * Keeps one outcome sentence in a function-local static until the command has ended, then prints
 * it escaped on standard output. A later SetOutcomeLine replaces an earlier one, and when none was
 * set PrintOutcomeLine prints nothing.
 */
#include "cli/outcome_line.h"

#include <QFileInfo>
#include <cstdio>
#include <optional>

#include "base/escaped_text.h"

namespace korvex {
namespace {

std::optional<std::string>& KeptLine() {
    static std::optional<std::string> line;
    return line;
}

}  // namespace

void SetOutcomeLine(std::string text) {
    KeptLine() = std::move(text);
}

void PrintOutcomeLine() {
    if (const std::optional<std::string>& line = KeptLine()) {
        std::printf("%s\n", EscapedText(*line).c_str());
    }
}

QString WholePath(const QString& path) {
    return QFileInfo(path).absoluteFilePath();
}

}  // namespace korvex
