#include "base/escaped_text.h"

#include <array>
#include <optional>
#include <utility>

#include "base/conversions.h"

namespace korvex {
namespace {

constexpr char kEscape = '\\';

// The bytes written as a backslash and a letter, and their letters.
constexpr std::array<std::pair<char, char>, 4> kLetterEscapes = {
    {{'\r', 'r'}, {'\n', 'n'}, {'\t', 't'}, {kEscape, kEscape}}};

// The letter of a byte that has one ('r' for CR), or 0.
char EscapeLetter(char byte) {
    for (const auto& [escaped, letter] : kLetterEscapes) {
        if (escaped == byte) {
            return letter;
        }
    }
    return 0;
}

// The byte an escape letter stands for, or 0 when the letter starts no such escape.
char LetterByte(char letter) {
    for (const auto& [escaped, known] : kLetterEscapes) {
        if (known == letter) {
            return escaped;
        }
    }
    return 0;
}

}  // namespace

std::string EscapedText(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size());
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (const char letter = EscapeLetter(c)) {
            text += kEscape;
            text += letter;
        } else if (byte < 0x20 || byte >= 0x7F) {
            text += "\\x" + HexText(byte);
        } else {
            text += c;
        }
    }
    return text;
}

std::string UnescapedText(std::string_view text) {
    std::string bytes;
    bytes.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const std::string_view rest = text.substr(i);
        if (rest.size() >= 2 && rest[0] == kEscape && LetterByte(rest[1]) != 0) {
            bytes += LetterByte(rest[1]);
            ++i;
        } else if (const auto byte =
                       rest.starts_with("\\x") ? HexByteValue(rest.substr(2)) : std::nullopt) {
            bytes += static_cast<char>(*byte);
            i += 3;
        } else {
            bytes += text[i];
        }
    }
    return bytes;
}

}  // namespace korvex
