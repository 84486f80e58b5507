/*
 * Sends every question and file dialog through one installed Prompts object, falling back to a
 * built-in one that declines everything when none is installed. The open and save wrappers add
 * folder memory around the prompts' own dialogs: before a dialog they point it at the folder last
 * used for its kind, and afterwards they record the folder of the chosen file in the program's
 * settings.
 */
#include "base/prompts.h"

#include <QFileInfo>
#include <cstdio>

#include "base/program_settings.h"

namespace korvex {
namespace {

// Each question gets the answer a user gives by backing out (Cancel, No or no file), so a caller
// without windows takes its cancel path; messages still reach standard error.
class DecliningPrompts : public Prompts {
  public:
    void MessageBox(const std::string& caption, const std::string& text,
                    MessageIcon icon) override {
        StderrErrorDisplay().ShowMessage(caption, text, icon);
    }
    Answer AskYesNoCancel(const std::string&, const std::string&) override {
        return Answer::Cancel;
    }
    bool AskYesNo(const std::string&, const std::string&, bool) override { return false; }
    Answer AskSaveChanges(const std::string&, const std::string&) override {
        return Answer::Cancel;
    }
    bool ConfirmWarning(const std::string&, const std::string&) override { return false; }
    std::optional<QString> OpenFile(const FileDialogOptions&) override { return std::nullopt; }
    std::optional<QString> SaveFile(const FileDialogOptions&) override { return std::nullopt; }
    std::optional<QString> ChooseFolder(const QString&) override { return std::nullopt; }
};

DecliningPrompts decliningPrompts;
Prompts* installedPrompts = nullptr;

}  // namespace

void SetPrompts(Prompts* prompts) {
    installedPrompts = prompts;
}

Prompts& UserPrompts() {
    return installedPrompts ? *installedPrompts : decliningPrompts;
}

namespace {

// A folder this kind was used in before and that is still there wins over the caller's.
void StartInLastFolder(FileDialogOptions& options) {
    if (!options.kind) {
        return;
    }
    // A remembered folder that has since been deleted or renamed is ignored, and options.directory
    // stays as the caller set it.
    if (const QString last = LastFolder(*options.kind);
        !last.isEmpty() && QFileInfo(last).isDir()) {
        options.directory = last;
    }
}

// Records the folder only when a file was chosen and a kind was given; a cancelled dialog leaves
// the remembered folder alone.
std::optional<QString> Remembered(const FileDialogOptions& options, std::optional<QString> chosen) {
    if (chosen && options.kind) {
        RememberFolderOf(*options.kind, *chosen);
    }
    return chosen;
}

}  // namespace

std::optional<QString> ChooseFileToOpen(FileDialogOptions options) {
    StartInLastFolder(options);
    return Remembered(options, UserPrompts().OpenFile(options));
}

std::optional<QString> ChooseFileToSave(FileDialogOptions options) {
    StartInLastFolder(options);
    return Remembered(options, UserPrompts().SaveFile(options));
}

void PromptsErrorDisplay::ShowMessage(const std::string& caption, const std::string& text,
                                      MessageIcon icon) {
    UserPrompts().MessageBox(caption, text, icon);
}

}  // namespace korvex
