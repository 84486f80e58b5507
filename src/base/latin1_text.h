#pragma once

#include <QString>
#include <string_view>

namespace korvex {

// The instrument's answers and the program's files are Latin-1 text; windows show QStrings.
inline QString Latin1Text(std::string_view text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace korvex
