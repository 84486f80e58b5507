#pragma once

#include <optional>
#include <string>

#include <QString>

#include "base/show_error.h"

namespace korvex {

enum class Answer { Yes, No, Cancel };

struct FileDialogOptions {
    QString title;
    QString directory;
    QString fileName;
    QString filter;         // Qt filter text, e.g. "Channel plans (*.c12)"
    QString defaultSuffix;  // without the dot
};

// Every message box, question box and file dialog of the program goes through this, so
// windows can be driven by tests with scripted answers.
class Prompts {
  public:
    virtual ~Prompts() = default;
    virtual void MessageBox(const std::string& caption, const std::string& text,
                            MessageIcon icon) = 0;
    virtual Answer AskYesNoCancel(const std::string& caption, const std::string& text) = 0;
    // A warning with OK and Cancel; true for OK.
    virtual bool ConfirmWarning(const std::string& caption, const std::string& text) = 0;
    virtual std::optional<QString> OpenFile(const FileDialogOptions& options) = 0;
    // Asks before overwriting an existing file.
    virtual std::optional<QString> SaveFile(const FileDialogOptions& options) = 0;
    // The folder the user ends on, starting at `start`; nothing when cancelled.
    virtual std::optional<QString> ChooseFolder(const QString& start) = 0;
};

// Installs the prompts (not owned). Without any, questions are declined and messages go to
// standard error: the command-line tool never opens a window.
void SetPrompts(Prompts* prompts);
Prompts& UserPrompts();

// Shows error messages through the installed prompts.
class PromptsErrorDisplay : public ErrorDisplay {
  public:
    void ShowMessage(const std::string& caption, const std::string& text,
                     MessageIcon icon) override;
};

}  // namespace korvex
