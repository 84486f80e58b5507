#include "base/prompts.h"

#include <cstdio>

namespace korvex {
namespace {

class DecliningPrompts : public Prompts {
  public:
    void MessageBox(const std::string& caption, const std::string& text,
                    MessageIcon icon) override {
        StderrErrorDisplay().ShowMessage(caption, text, icon);
    }
    Answer AskYesNoCancel(const std::string&, const std::string&) override {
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

void PromptsErrorDisplay::ShowMessage(const std::string& caption, const std::string& text,
                                      MessageIcon icon) {
    UserPrompts().MessageBox(caption, text, icon);
}

}  // namespace korvex
