#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include <QString>

#include "plans/ui/channel_plan_window.h"
#include "plans/ui/plan_editor_host.h"
#include "transfer/prompts.h"
#include "transfer/show_error.h"

namespace korvex::test {

// Answers questions and save dialogs from a script and keeps what was asked and shown.
class ScriptedPrompts : public Prompts {
  public:
    void MessageBox(const std::string&, const std::string& text, MessageIcon) override {
        messages.push_back(text);
    }
    Answer AskYesNoCancel(const std::string& caption, const std::string& text) override {
        questions.push_back(caption + " / " + text);
        return Next(answers, Answer::Cancel);
    }
    bool ConfirmWarning(const std::string&, const std::string&) override { return false; }
    std::optional<QString> OpenFile(const FileDialogOptions&) override { return std::nullopt; }
    std::optional<QString> SaveFile(const FileDialogOptions& options) override {
        saveDialogs.push_back(options);
        const QString path = Next(savePaths, QString());
        return path.isEmpty() ? std::nullopt : std::optional(path);
    }
    std::optional<QString> ChooseFolder(const QString&) override { return std::nullopt; }

    std::deque<Answer> answers;
    std::deque<QString> savePaths;  // an empty path cancels the dialog
    std::vector<std::string> messages;
    std::vector<std::string> questions;
    std::vector<FileDialogOptions> saveDialogs;

  private:
    template <typename T>
    static T Next(std::deque<T>& script, T otherwise) {
        if (script.empty()) {
            return otherwise;
        }
        T next = script.front();
        script.pop_front();
        return next;
    }
};

// Keeps the texts ShowError would have shown.
class RecordingDisplay : public ErrorDisplay {
  public:
    void ShowMessage(const std::string&, const std::string& text, MessageIcon) override {
        shown.push_back(text);
    }
    std::vector<std::string> shown;
};

// Counts what the editor did to the window that opened it.
struct HostRecorder {
    int refreshed = 0;
    int editEnabled = 0;
    int hidden = 0;

    PlanEditorHost Host() {
        return {[this] { ++refreshed; }, [this] { ++editEnabled; }, [this] { ++hidden; }};
    }
};

// What the grid does when the user types `text` into a cell and presses Enter.
inline void TypeIntoCell(TChannelPlan& window, int column, int row, const std::string& text) {
    window.LlibreNouGetEditText(column, row);
    window.LlibreNouSetEditText(text);
    window.SetCellText(column, row, text);
    window.LlibreNouKeyPress('\r');
}

inline void SetChannelKind(TChannelPlan& window, int row, const std::string& status,
                           const std::string& mode, const std::string& system) {
    window.SetCellText(kStatusColumn, row, status);
    window.SetCellText(kModeColumn, row, mode);
    window.SetCellText(kSystemColumn, row, system);
}

}  // namespace korvex::test
