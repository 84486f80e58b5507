#pragma once

#include <QByteArray>
#include <string_view>

#include "link/command_link.h"
#include "link/hid_port.h"

namespace korvex::test {

// The report as upper-case hex pairs up to its last non-zero byte, so trailing garbage
// shows up and the expected answers read like a protocol trace.
inline QByteArray Hex(const Report& report) {
    std::size_t used = report.size();
    while (used > 0 && report[used - 1] == 0) {
        --used;
    }
    return QByteArray(reinterpret_cast<const char*>(report.data()), static_cast<qsizetype>(used))
        .toHex(' ')
        .toUpper();
}

inline Report Query(std::string_view text) {
    return BuildOutputReport(kQueryRequest, text);
}

inline Report Command(std::string_view text) {
    return BuildOutputReport(kCommandRequest, text);
}

// The answer text between the ACK and the CR: echo and value.
inline std::string AnswerText(const Report& answer) {
    std::string text;
    for (std::size_t i = 5; i < answer.size() && answer[i] != '\r' && answer[i] != 0; ++i) {
        text.push_back(static_cast<char>(answer[i]));
    }
    return text;
}

}  // namespace korvex::test
