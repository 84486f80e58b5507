#include "base/show_error.h"

#include <cstdio>

#include "base/error_table.h"

namespace korvex {
namespace {

StderrErrorDisplay stderrDisplay;
ErrorDisplay* installedDisplay = nullptr;
RestartHandler restartHandler;

}  // namespace

void StderrErrorDisplay::ShowMessage(const std::string& caption, const std::string& text,
                                     MessageIcon) {
    std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
}

std::string ReadableText(const std::string& text) {
    std::string readable;
    readable.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r') {
            readable.push_back(text[i]);
        } else if (i + 1 == text.size() || text[i + 1] != '\n') {
            readable.push_back('\n');
        }
    }
    return readable;
}

void SetErrorDisplay(ErrorDisplay* display) {
    installedDisplay = display;
}

void SetRestartHandler(RestartHandler handler) {
    restartHandler = std::move(handler);
}

void ShowError(int code) {
    if (code == err::kCommunication && restartHandler) {
        // Copy: the handler may run a new connection attempt that installs another one.
        const RestartHandler handler = restartHandler;
        if (handler()) {
            return;
        }
    }
    const auto text = ErrorText(code);
    if (!text) {
        return;
    }
    const MessageIcon icon =
        code == err::kEndUpdateProcess ? MessageIcon::Information : MessageIcon::Error;
    ErrorDisplay& display = installedDisplay ? *installedDisplay : stderrDisplay;
    display.ShowMessage("Message", *text, icon);
}

}  // namespace korvex
