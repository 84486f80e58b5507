#pragma once

#include <cctype>
#include <cstddef>
#include <string>
#include <string_view>

#include "base/conversions.h"

namespace korvex {

// An answer text read by character position; positions past its end read as zeros.
class AnswerFields {
  public:
    explicit AnswerFields(std::string_view text) : text_(text) {}

    char CharAt(std::size_t at) const { return at < text_.size() ? text_[at] : '\0'; }
    int ByteAt(std::size_t at) const { return ParseHexByte(From(at)); }
    // Two bytes, least significant first.
    int SignedWordAt(std::size_t at) const {
        return static_cast<int>(DecodeHexNumber(From(at), 10, 1));
    }
    int UnsignedWordAt(std::size_t at) const {
        return static_cast<int>(DecodeHexNumber(From(at), 11, 1));
    }
    std::size_t Size() const { return text_.size(); }
    // Up to `digits` decimal digits after any leading blanks; 0 when there is none.
    int DecimalAt(std::size_t at, std::size_t digits) const {
        std::size_t i = 0;
        while (i < digits && CharAt(at + i) == ' ') {
            ++i;
        }
        int value = 0;
        for (; i < digits && std::isdigit(static_cast<unsigned char>(CharAt(at + i))); ++i) {
            value = value * 10 + (CharAt(at + i) - '0');
        }
        return value;
    }

    // Characters held as byte pairs, ending at a zero byte, at `stop` when given, or after
    // `maxChars`. A byte that would break the plan file's lines or fields (a control
    // character, a comma, `alsoUnsafe`) is written as '?'.
    std::string TextAt(std::size_t at, std::size_t maxChars, int stop,
                       std::string_view alsoUnsafe) const {
        std::string text;
        for (std::size_t i = 0; i < maxChars; ++i) {
            const int byte = ByteAt(at + 2 * i);
            if (byte == 0 || byte == stop) {
                break;
            }
            const char c = static_cast<char>(byte);
            const bool unsafe = byte < 0x20 || byte == 0x7F || c == ',' ||
                                alsoUnsafe.find(c) != std::string_view::npos;
            text.push_back(unsafe ? '?' : c);
        }
        return text;
    }

  private:
    std::string_view From(std::size_t at) const {
        return at < text_.size() ? text_.substr(at) : std::string_view();
    }

    std::string_view text_;
};

}  // namespace korvex
