/*
 * Turns error codes into messages and sends them to the installed display, or to standard error
 * when none is installed. ShowError takes one of three paths: while a HeldMessages hold is active
 * it queues the code; a communication failure first goes to the restart handler; otherwise it
 * shows the code's text if the error table has one. The hold's state lives in file-level variables
 * shared by every HeldMessages.
 */
#include "base/show_error.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "base/error_table.h"

namespace korvex {
namespace {

StderrErrorDisplay stderrDisplay;
ErrorDisplay* installedDisplay = nullptr;
RestartHandler restartHandler;
bool holding = false;
std::vector<int> heldCodes;

void ShowText(int code) {
    const auto text = ErrorText(code);
    if (!text) {
        return;
    }
    // Only the end-of-update code shows as information; every other code with a text shows as an
    // error.
    const MessageIcon icon =
        code == err::kEndUpdateProcess ? MessageIcon::Information : MessageIcon::Error;
    ErrorDisplay& display = installedDisplay ? *installedDisplay : stderrDisplay;
    display.ShowMessage("Message", *text, icon);
}

}  // namespace

void StderrErrorDisplay::ShowMessage(const std::string& caption, const std::string& text,
                                     MessageIcon) {
    std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
}

std::string ReadableText(const std::string& text) {
    std::string readable;
    readable.reserve(text.size());
    // A CR followed by LF is dropped and the LF kept, and a lone CR becomes LF: "a\rb\r\n" becomes
    // "a\nb\n".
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
    if (holding) {
        // Codes without a text are not kept, and each code is kept once, so a failure raised three
        // times during a transfer shows one message.
        if (ErrorText(code) &&
            std::find(heldCodes.begin(), heldCodes.end(), code) == heldCodes.end()) {
            heldCodes.push_back(code);
        }
        return;
    }
    if (code == err::kCommunication && restartHandler) {
        // Copy: the handler may run a new connection attempt that installs another one.
        const RestartHandler handler = restartHandler;
        if (handler()) {
            return;
        }
    }
    ShowText(code);
}

HeldMessages::HeldMessages() {
    holding = true;
    heldCodes.clear();
}

HeldMessages::~HeldMessages() {
    // A hold destroyed without Release drops whatever it kept and shows nothing.
    if (!released_) {
        holding = false;
        heldCodes.clear();
    }
}

void HeldMessages::Release(int transferResult) {
    if (released_) {
        return;
    }
    released_ = true;
    // Holding ends first, so the ShowError calls below display the codes instead of queueing them
    // again, and a communication failure now reaches the restart handler.
    holding = false;
    std::vector<int> codes = std::move(heldCodes);
    heldCodes.clear();
    // The transfer's own result comes last unless it already came up during the hold; a result of
    // 0 adds nothing visible.
    if (std::find(codes.begin(), codes.end(), transferResult) == codes.end()) {
        codes.push_back(transferResult);
    }
    for (const int code : codes) {
        ShowError(code);
    }
}

}  // namespace korvex
