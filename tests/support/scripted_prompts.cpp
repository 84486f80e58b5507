/*
 * Answers the program's prompts from scripts and fixed answers, recording every message, question,
 * warning and dialog. The three question kinds draw from one shared answer queue in call order, so
 * a test scripts answers in the order the code asks.
 */
#include "support/scripted_prompts.h"

namespace korvex::test {
namespace {

// Pops the front of the script, or returns `otherwise` once it is empty, so unscripted prompts get
// their default.
template <typename T>
T Next(std::deque<T>& script, T otherwise) {
    if (script.empty()) {
        return otherwise;
    }
    T next = std::move(script.front());
    script.pop_front();
    return next;
}

}  // namespace

void ScriptedPrompts::MessageBox(const std::string&, const std::string& text, MessageIcon) {
    messages.push_back(text);
}

Answer ScriptedPrompts::AskYesNoCancel(const std::string& caption, const std::string& text) {
    questions.push_back(caption + " / " + text);
    return Next(answers, Answer::Cancel);
}

bool ScriptedPrompts::AskYesNo(const std::string& caption, const std::string& text,
                               bool yesIsDefault) {
    questions.push_back(caption + " / " + text);
    yesDefaults.push_back(yesIsDefault);
    // Both a scripted No and the Cancel fallback give false; only Yes gives true.
    return Next(answers, Answer::Cancel) == Answer::Yes;
}

Answer ScriptedPrompts::AskSaveChanges(const std::string& caption, const std::string& text) {
    questions.push_back(caption + " / " + text);
    return Next(answers, Answer::Cancel);
}

bool ScriptedPrompts::ConfirmWarning(const std::string&, const std::string& text) {
    warnings.push_back(text);
    return warningAnswer;
}

std::optional<QString> ScriptedPrompts::OpenFile(const FileDialogOptions& options) {
    openDialogs.push_back(options);
    return openFileAnswer;
}

std::optional<QString> ScriptedPrompts::SaveFile(const FileDialogOptions& options) {
    saveDialogs.push_back(options);
    // An empty QString, which is also the fallback when savePaths runs out, becomes nullopt. A
    // cancelled dialog and an exhausted script therefore look the same.
    const QString path = Next(savePaths, QString());
    return path.isEmpty() ? std::nullopt : std::optional(path);
}

std::optional<QString> ScriptedPrompts::ChooseFolder(const QString& start) {
    folderStarts.push_back(start);
    return folderAnswer;
}

}  // namespace korvex::test
