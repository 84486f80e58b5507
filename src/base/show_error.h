#pragma once

#include <functional>
#include <string>

namespace korvex {

enum class MessageIcon { Information, Error };

// Where ShowError sends its text: a message box in the program, standard error in the
// command-line tool, a recorder in the tests.
class ErrorDisplay {
  public:
    virtual ~ErrorDisplay() = default;
    virtual void ShowMessage(const std::string& caption, const std::string& text,
                             MessageIcon icon) = 0;
};

// Writes "caption: text" to standard error; the display used when none is installed.
class StderrErrorDisplay : public ErrorDisplay {
  public:
    void ShowMessage(const std::string& caption, const std::string& text,
                     MessageIcon icon) override;
};

// A message as a reader sees it: its bare CRs (the reset instructions) become line feeds.
std::string ReadableText(const std::string& text);

// Installs the display (not owned); nullptr goes back to standard error.
void SetErrorDisplay(ErrorDisplay* display);

// Called for code -96 before any message; answers true when it dealt with the failure
// (the user chose to restart the connection), so no message follows.
using RestartHandler = std::function<bool()>;
void SetRestartHandler(RestartHandler handler);

// Shows the message of a code. 0, positive values and codes without a message show nothing,
// so callers pass results on unchanged.
void ShowError(int code);

}  // namespace korvex
