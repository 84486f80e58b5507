/*
 * Declares QtPrompts, which answers each Prompts call with a modal Qt dialog that blocks until the
 * user closes it.
 */
#pragma once

#include "base/prompts.h"

class QWidget;

namespace korvex {

// The program's prompts: Qt message boxes and file dialogs, and the folder chooser.
class QtPrompts : public Prompts {
  public:
    void MessageBox(const std::string& caption, const std::string& text, MessageIcon icon) override;
    Answer AskYesNoCancel(const std::string& caption, const std::string& text) override;
    // yesIsDefault chooses which button Enter presses.
    bool AskYesNo(const std::string& caption, const std::string& text, bool yesIsDefault) override;
    Answer AskSaveChanges(const std::string& caption, const std::string& text) override;
    bool ConfirmWarning(const std::string& caption, const std::string& text) override;
    // Open and save give nullopt when the user cancels, else a path in native separators.
    std::optional<QString> OpenFile(const FileDialogOptions& options) override;
    std::optional<QString> SaveFile(const FileDialogOptions& options) override;
    std::optional<QString> ChooseFolder(const QString& start) override;
};

}  // namespace korvex
