#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "base/error_table.h"
#include "base/file_utils.h"
#include "base/prompts.h"
#include "groups/group_file.h"
#include "groups/plan_library.h"
#include "groups/ui/group_editor_window.h"
#include "plans/plan_file.h"

namespace korvex {
namespace {

constexpr char kWarningCaption[] = "Warning";

}  // namespace

void TNewPlan::FormShow() {
    SetStatus(QStringLiteral("Status : Ready"));
    LlistatCanalitzacio->clear();
    ReadLibrary();
    ClearGroup();
    NomGroup->clear();
    SetGroupButtons(false);
    SetLibraryControls(true);
    SelectFirstLibraryEntry();
}

void TNewPlan::FormClose() {
    if (!busy_) {
        ClearGroup();
    }
}

void TNewPlan::SumaGroupClick() {
    if (group_.Count() >= PlanGroup::kMaxMembers) {
        ShowError(err::kLimitTenPlans);
        return;
    }
    const QString name = SelectedLibraryName();
    if (name.isEmpty()) {
        return;
    }
    const int result = group_.AddFromLibrary(name);
    if (result == 1) {
        ShowMembers();
        SetGroupButtons(true);
        SelectLastMember();
    }
    ShowError(result);
}

void TNewPlan::SumaLlibreriaClick() {
    const int member = SelectedMember();
    if (member < 0) {
        return;
    }
    const QString& name = group_.Members()[static_cast<std::size_t>(member)];
    const bool inLibrary = FindLibraryName(LibraryNames(), name, kFileNameCase).has_value();
    const char* question =
        inLibrary ? "Library already exits.Save Anyway?" : "Do you wish to add channel Plan?";
    if (!UserPrompts().ConfirmWarning(kWarningCaption, question)) {
        return;
    }
    ShowError(group_.CopyToLibrary(member));
    ReadLibrary();
}

void TNewPlan::NovaLlibreriaClick() {
    OpenPlanEditor(QString());
}

void TNewPlan::OpenPlanFileEditor(const QString& path) {
    if (!IsChannelPlanFile(path)) {
        ShowError(err::kIncorrectFormatFile);
        return;
    }
    OpenPlanEditor(path);
}

void TNewPlan::EditarLlibreriaClick() {
    const QString name = SelectedLibraryName();
    if (name.isEmpty()) {
        return;
    }
    OpenPlanFileEditor(LibraryPlanPath(dirs_, name));
}

void TNewPlan::Button1Click() {
    const QString name = SelectedLibraryName();
    if (name.isEmpty()) {
        return;
    }
    DeleteFile(LibraryPlanPath(dirs_, name));
    delete LlistatLlibreria->takeItem(LlistatLlibreria->currentRow());
    if (LlistatLlibreria->count() == 0) {
        EditarLlibreria->setEnabled(false);
    } else {
        LlistatLlibreria->setCurrentRow(LlistatLlibreria->count() - 1);
    }
    ReadLibrary();
}

void TNewPlan::LlistatCanalitzacioDblClick() {
    const int member = SelectedMember();
    if (member < 0) {
        return;
    }
    OpenPlanFileEditor(group_.WorkingCopyPath(member));
}

void TNewPlan::EsborrarGroupClick() {
    const int member = SelectedMember();
    if (member < 0) {
        return;
    }
    group_.RemoveMember(member);
    ShowMembers();
    SelectLastMember();
    if (group_.IsEmpty()) {
        NomGroup->clear();
        SetGroupButtons(false);
    }
}

void TNewPlan::RenameGroupClick() {
    const int member = SelectedMember();
    if (member < 0) {
        return;
    }
    FileDialogOptions options;
    options.title = QStringLiteral("Save a Channel Plan");
    options.directory = dirs_.tempDir;
    options.filter = QStringLiteral("*.c12");
    options.defaultSuffix = QStringLiteral("c12");
    const std::optional<QString> chosen = UserPrompts().SaveFile(options);
    if (!chosen) {
        return;
    }
    ShowError(group_.RenameMember(member, *chosen));
    ShowMembers();
    SelectLastMember();
}

void TNewPlan::NewGroupClick() {
    if (UserPrompts().ConfirmWarning(kWarningCaption, "Do you want erase channel plan selected?")) {
        ForgetGroup();
    }
}

void TNewPlan::OpenGroupClick() {
    FileDialogOptions options;
    options.title = QStringLiteral("Open a Channel Plan Group");
    options.directory = dirs_.channelPlanDir;
    options.fileName = QStringLiteral("*.t12");
    options.filter = QStringLiteral("*.t12");
    options.defaultSuffix = QStringLiteral("t12");
    options.kind = FileKind::Group;
    const std::optional<QString> chosen = ChooseFileToOpen(options);
    if (!chosen) {
        return;
    }
    const int result = ReadGroupFile(*chosen, LibraryNames(), group_);
    ShowMembers();
    NomGroup->setText(group_.GroupName());
    SelectLastMember();
    SetGroupButtons(!group_.IsEmpty());
    ShowError(result);
}

void TNewPlan::SaveGroupClick() {
    FileDialogOptions options;
    options.title = QStringLiteral("Save a Channel Plan Group");
    options.directory = dirs_.tempDir;
    options.filter = QStringLiteral("*.t12");
    options.defaultSuffix = QStringLiteral("t12");
    options.kind = FileKind::Group;
    const std::optional<QString> chosen = ChooseFileToSave(options);
    if (!chosen) {
        return;
    }
    const int result = WriteGroupFile(*chosen, group_.Members());
    if (result == 1) {
        const QString name = QFileInfo(*chosen).fileName().toLower();
        group_.SetGroupName(name);
        NomGroup->setText(name);
        return;
    }
    // A group that could not be written is said so: the technician would otherwise believe
    // it saved.
    ShowError(result == err::kCannotCreateFile ? err::kUnableToSaveFile : result);
}

}  // namespace korvex
