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

// While a transfer runs nothing may interrupt it: as long as one of these exists, ShowError
// keeps the codes it is given instead of showing them and calls no restart handler (so no
// connection attempt starts under the transfer). Release shows what was kept.
class HeldMessages {
  public:
    HeldMessages();
    ~HeldMessages();
    HeldMessages(const HeldMessages&) = delete;
    HeldMessages& operator=(const HeldMessages&) = delete;

    // Ends the hold: shows each distinct kept code once, in the order first raised, then
    // `transferResult` unless it was one of them.
    void Release(int transferResult);

  private:
    bool released_ = false;
};

}  // namespace korvex
