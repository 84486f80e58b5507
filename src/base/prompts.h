#pragma once

#include <optional>
#include <string>

#include <QString>

#include "base/settings.h"
#include "base/show_error.h"

namespace korvex {

enum class Answer { Yes, No, Cancel };

struct FileDialogOptions {
    QString title;
    QString directory;
    QString fileName;
    QString filter;         // Qt filter text, e.g. "Channel plans (*.c12)"
    QString defaultSuffix;  // without the dot
    // The kind of file, for ChooseFileToOpen and ChooseFileToSave: they open the dialog in the
    // folder this kind was last used in and remember the folder chosen.
    std::optional<FileKind> kind;
};

// Every message box, question box and file dialog of the program goes through this, so
// windows can be driven by tests with scripted answers.
class Prompts {
  public:
    virtual ~Prompts() = default;
    virtual void MessageBox(const std::string& caption, const std::string& text,
                            MessageIcon icon) = 0;
    virtual Answer AskYesNoCancel(const std::string& caption, const std::string& text) = 0;
    // A question with Yes and No; `yesIsDefault` false makes No the button Enter presses, for
    // questions whose Yes destroys something. True for Yes.
    virtual bool AskYesNo(const std::string& caption, const std::string& text,
                          bool yesIsDefault) = 0;
    // Unsaved changes: Save (Answer::Yes), Discard (Answer::No) or Cancel.
    virtual Answer AskSaveChanges(const std::string& caption, const std::string& text) = 0;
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

// The open and save dialogs for a kind of file (options.kind): they start in the folder that
// kind was last used in (else in options.directory) and remember the folder of the file
// chosen. Without a kind they are the prompts' own dialogs.
std::optional<QString> ChooseFileToOpen(FileDialogOptions options);
std::optional<QString> ChooseFileToSave(FileDialogOptions options);

// Shows error messages through the installed prompts.
class PromptsErrorDisplay : public ErrorDisplay {
  public:
    void ShowMessage(const std::string& caption, const std::string& text,
                     MessageIcon icon) override;
};

}  // namespace korvex
