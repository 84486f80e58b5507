#pragma once

#include <QString>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "link/hid_port.h"
#include "transfer/prompts.h"

namespace korvex::test {

// An instrument that answers the identity queries the way a KORVEX-12/COFDM does, or no
// instrument at all.
class IdentityPort : public HidPort {
  public:
    struct State {
        bool attached = true;
        bool writesFail = false;
        std::vector<std::string> commands;  // every command text written
    };

    explicit IdentityPort(State& state) : state_(state) {}

    bool Open(const std::string& product) override;
    bool IsOpen() const override { return open_; }
    bool Write(const Report& report) override;
    ReadStatus Read(Report& report, int timeoutMs) override;
    void Close() override { open_ = false; }

  private:
    State& state_;
    bool open_ = false;
    std::deque<Report> answers_;
};

// Prompts with scripted answers that record what they were asked.
class ScriptedPrompts : public Prompts {
  public:
    void MessageBox(const std::string& caption, const std::string& text, MessageIcon icon) override;
    Answer AskYesNoCancel(const std::string& caption, const std::string& text) override;
    bool ConfirmWarning(const std::string& caption, const std::string& text) override;
    std::optional<QString> OpenFile(const FileDialogOptions& options) override;
    std::optional<QString> SaveFile(const FileDialogOptions& options) override;
    std::optional<QString> ChooseFolder(const QString& start) override;

    std::vector<std::string> messages;
    std::vector<FileDialogOptions> fileDialogs;
    std::vector<QString> folderStarts;
    std::optional<QString> openFileAnswer;
    std::optional<QString> folderAnswer;
};

// Keeps the texts ShowError would have shown.
class RecordingDisplay : public ErrorDisplay {
  public:
    void ShowMessage(const std::string& caption, const std::string& text,
                     MessageIcon icon) override;
    std::vector<std::string> shown;
};

QByteArray ReadBytes(const QString& path);
void WriteBytes(const QString& path, const QByteArray& bytes);

}  // namespace korvex::test
