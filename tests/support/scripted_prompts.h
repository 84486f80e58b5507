#pragma once

#include <QString>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "base/prompts.h"

namespace korvex::test {

// Prompts with scripted answers that keep what they were asked and shown. Without a script
// every question is cancelled, every warning declined and every dialog closed without a
// choice, so a test only scripts the answers it is about.
class ScriptedPrompts : public Prompts {
  public:
    void MessageBox(const std::string& caption, const std::string& text, MessageIcon icon) override;
    Answer AskYesNoCancel(const std::string& caption, const std::string& text) override;
    bool AskYesNo(const std::string& caption, const std::string& text, bool yesIsDefault) override;
    Answer AskSaveChanges(const std::string& caption, const std::string& text) override;
    bool ConfirmWarning(const std::string& caption, const std::string& text) override;
    std::optional<QString> OpenFile(const FileDialogOptions& options) override;
    std::optional<QString> SaveFile(const FileDialogOptions& options) override;
    std::optional<QString> ChooseFolder(const QString& start) override;

    // What was asked and shown.
    std::vector<std::string> messages;   // message box texts
    std::vector<std::string> questions;  // "caption / text" of each question
    std::vector<bool> yesDefaults;       // for each yes/no question: whether Yes was the default
    std::vector<std::string> warnings;   // warning texts
    std::vector<FileDialogOptions> openDialogs;
    std::vector<FileDialogOptions> saveDialogs;
    std::vector<QString> folderStarts;

    // The script.
    // One per question (yes/no/cancel, yes/no, save changes); Cancel once it runs out, which a
    // yes/no question takes as No.
    std::deque<Answer> answers;
    bool warningAnswer = false;
    std::optional<QString> openFileAnswer;
    std::deque<QString> savePaths;  // one per save dialog; an empty path cancels it
    std::optional<QString> folderAnswer;
};

}  // namespace korvex::test
