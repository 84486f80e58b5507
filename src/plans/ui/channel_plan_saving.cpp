// Loading the plan into the window, "Save as" and the question on closing.
#include <algorithm>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "base/error_table.h"
#include "base/latin1_text.h"
#include "base/outcome_text.h"
#include "base/program_settings.h"
#include "base/prompts.h"
#include "base/settings.h"
#include "base/show_error.h"
#include "plans/plan_file.h"
#include "plans/ui/channel_plan_window.h"
#include "plans/ui/plan_grid.h"

namespace korvex {
namespace {

std::string Bytes(const QString& text) {
    return text.toLatin1().toStdString();
}

void Call(const std::function<void()>& hook) {
    if (hook) {
        hook();
    }
}

// The channels a loaded file gives: those that are there, at most as many as it announces
// and at most a grid's worth; a file without any still opens as one default channel.
int ShownChannelCount(const korvex::ChannelPlan& plan) {
    int count = static_cast<int>(std::min<std::size_t>(plan.rows.size(), kMaxChannels));
    if (plan.channelCount > 0) {
        count = std::min(count, plan.channelCount);
    }
    return count;
}

}  // namespace

void TChannelPlan::ShowLoadedPlan() {
    korvex::ChannelPlan plan;
    LoadPlanFile(planPath_, plan);
    ChannelPlan->setText(Latin1Text(plan.name));
    TipusAudio->setCurrentIndex(plan.audioMode == "AM" ? 1 : 0);
    AudioFrequency->setText(Latin1Text(plan.audioFrequency));
    const int count = ShownChannelCount(plan);
    LlibreNou->setRowCount(std::max(count, 1));
    if (count == 0) {
        FillDefaultChannel(1);
    }
    for (int row = 1; row <= count; ++row) {
        for (int column = kNameColumn; column <= kAttenuatorColumn; ++column) {
            SetCellText(column, row, plan.rows[row - 1].fields[column - 1]);
        }
    }
}

korvex::ChannelPlan TChannelPlan::PlanFromControls() const {
    korvex::ChannelPlan plan;
    plan.name = Bytes(ChannelPlan->text());
    plan.audioMode = Bytes(TipusAudio->currentText());
    plan.audioFrequency = Bytes(AudioFrequency->text());
    plan.channelCount = ChannelCount();
    plan.rows.resize(plan.channelCount);
    for (int row = 1; row <= plan.channelCount; ++row) {
        for (int column = kNameColumn; column <= kAttenuatorColumn; ++column) {
            plan.rows[row - 1].fields[column - 1] = CellText(column, row);
        }
    }
    return plan;
}

// A failed write is reported and leaves the plan modified: it must never pass for a save.
bool TChannelPlan::SaveTo(const QString& path) {
    if (!SavePlanFile(PlanFromControls(), path)) {
        ShowError(err::kUnableToSaveFile);
        return false;
    }
    modified_ = false;
    StatusLine->setText(QString::fromStdString(SavedText(path)));
    return true;
}

// Asks for a file name and saves there; false when cancelled or not written.
bool TChannelPlan::SaveAsChosenFile() {
    FileDialogOptions options;
    options.title = QStringLiteral("Save a Channel Plan");
    options.directory = CurrentSettings().channelPlanDir;
    options.fileName = planPath_;
    options.filter = QStringLiteral("*.c12");
    options.defaultSuffix = QStringLiteral("c12");
    options.kind = FileKind::Plan;
    const std::optional<QString> chosen = ChooseFileToSave(options);
    if (!chosen || !SaveTo(*chosen)) {
        return false;
    }
    planPath_ = *chosen;
    hasFile_ = true;
    setWindowTitle(planPath_);
    AddRecentFile(FileKind::Plan, planPath_);
    return true;
}

// The plan's own file, or a chosen one for a plan that has none yet.
bool TChannelPlan::SaveToItsFile() {
    return hasFile_ ? SaveTo(planPath_) : SaveAsChosenFile();
}

// What is typed is saved, and only a whole audio frequency: an incomplete one ("5.") would
// reach the instrument as 0 MHz.
bool TChannelPlan::ReadyToSave() {
    if (!FinishOpenEdit()) {
        return false;
    }
    if (!AudioFrequency->hasAcceptableInput()) {
        ShowError(err::kAudioFrequency);
        return false;
    }
    return true;
}

void TChannelPlan::SaveWith(bool (TChannelPlan::*save)()) {
    if (ReadyToSave() && (this->*save)()) {
        Call(host_.refreshLibrary);
        Call(host_.enableLibraryEdit);
    }
}

void TChannelPlan::SaveChannelPlanClick() {
    SaveWith(&TChannelPlan::SaveAsChosenFile);
}

void TChannelPlan::SaveChannelPlanFile() {
    SaveWith(&TChannelPlan::SaveToItsFile);
}

bool TChannelPlan::SaveBeforeClosing() {
    Call(host_.enableLibraryEdit);
    if (!ReadyToSave()) {
        return false;
    }
    return SaveToItsFile();
}

bool TChannelPlan::FormClose() {
    if (!FinishOpenEdit()) {
        return false;
    }
    if (!modified_) {
        return true;
    }
    const Answer answer =
        UserPrompts().AskYesNoCancel("Channel Plan", "Would you like save channel plan?");
    // Yes closes only once the plan is on disk: a cancelled file choice or a failed write
    // keeps the window open rather than dropping the edits the user asked to keep.
    const bool closes = answer == Answer::No || (answer == Answer::Yes && SaveBeforeClosing());
    Call(host_.refreshLibrary);
    return closes;
}

}  // namespace korvex
