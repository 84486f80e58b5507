#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "link/hid_port.h"

namespace korvex {

// One request as the firmware sees it: the class of byte 2 and the command text from byte 3
// up to the framing CR, the one before the zero byte. A command may carry a CR of its own
// before that one: the text keeps it.
struct Request {
    std::uint8_t requestClass = 0;
    std::string text;
};

// The longest answer text one report carries: bytes 5 to 63, the CR in byte 64.
inline constexpr std::size_t kMaxAnswerTextLength = 59;

// Nothing when the report is not a request (byte 1 is not 3, or no CR ends the text).
std::optional<Request> ParseRequest(const Report& report);

// The bytes from `at` up to the first zero byte (or the report's end), their framing CR
// included when there is one.
std::string_view FramedText(const Report& report, std::size_t at);

// The two letters the answer echoes after its "*": "VE" for "*?VE", "PW" for "*PW2".
std::string EchoLetters(std::string_view command);

// Status 1, ACK, "*" + echo letters, the value, CR, zero bytes after. A value too long for
// the report is cut so that the CR still fits.
Report AcknowledgedAnswer(std::string_view echoLetters, std::string_view value);

// Status 1, ACK, the answer text as given (echo included), CR; cut as above.
Report AnsweredText(std::string_view text);

// Status 0 and a NAK: the request was not carried out.
Report RefusedAnswer();

// The interface-version answer: the text from byte 3 on, its first character standing in
// the status byte.
Report InterfaceVersionAnswer(std::string_view version);

}  // namespace korvex
