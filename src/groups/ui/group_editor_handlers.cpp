/*
 * Handles the group window's buttons and list clicks. Each handler reads the current selection
 * from one of the two lists, calls PlanGroup, the group file functions or the library file
 * helpers, and then refreshes the lists, the two enabling sets and the status line. Group members
 * are working copies, while library entries are files under the plan directory; ReadLibrary
 * rebuilds the library list after any step that can change those files. Failures are reported
 * through ShowError with the Result's code, and a step that succeeds writes an outcome text to the
 * status line.
 */
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "base/error_table.h"
#include "base/event_pump.h"
#include "base/file_utils.h"
#include "base/outcome_text.h"
#include "base/program_settings.h"
#include "base/prompts.h"
#include "groups/group_file.h"
#include "groups/plan_library.h"
#include "groups/ui/group_editor_window.h"
#include "plans/ui/plan_file_editing.h"

namespace korvex {
namespace {

constexpr char kWarningCaption[] = "Warning";

}  // namespace

// The order matters here. The library is read before SelectFirstLibraryEntry so that there is a
// first entry to select, and groupToOpen_ is opened last because ReadGroupFile is handed
// LibraryNames(), which are taken from the filled list.
void TNewPlan::FormShow() {
    SetStatus(QStringLiteral("Status : Ready"));
    LlistatCanalitzacio->clear();
    ReadLibrary();
    ClearGroup();
    NomGroup->clear();
    SetGroupButtons(false);
    SetLibraryControls(true);
    SelectFirstLibraryEntry();
    if (!groupToOpen_.isEmpty()) {
        OpenGroupFile(groupToOpen_);
    }
}

void TNewPlan::FormClose() {
    // While a flow is transferring, closing the window keeps the working copies.
    if (!busy_) {
        ClearGroup();
    }
}

void TNewPlan::SumaGroupClick() {
    // A full group refuses a plan before the selection is even looked at.
    if (group_.Count() >= PlanGroup::kMaxMembers) {
        ShowError(err::kLimitTenPlans);
        return;
    }
    const QString name = SelectedLibraryName();
    // No library selection, or a plan that is already a member, is ignored without a message.
    if (name.isEmpty() || group_.IndexOf(name) >= 0) {
        return;
    }
    const Result added = group_.AddFromLibrary(name);
    if (added) {
        ShowMembers();
        SetGroupButtons(true);
        SelectLastMember();
    }
    // The code is passed to ShowError whether or not the add worked.
    ShowError(added.Code());
}

void TNewPlan::SumaLlibreriaClick() {
    const int member = SelectedMember();
    if (member < 0) {
        return;
    }
    const QString& name = group_.Members()[static_cast<std::size_t>(member)];
    // The library name is checked with kFileNameCase, and the answer picks which question is
    // asked.
    const bool inLibrary = FindLibraryName(LibraryNames(), name, kFileNameCase).has_value();
    const char* question =
        inLibrary ? "Library already exits.Save Anyway?" : "Do you wish to add channel Plan?";
    if (!UserPrompts().ConfirmWarning(kWarningCaption, question)) {
        return;
    }
    const Result copied = group_.CopyToLibrary(member);
    ShowError(copied.Code());
    if (copied) {
        const QString libraryPlan = LibraryPlanPath(dirs_, name);
        AddRecentFile(FileKind::Plan, libraryPlan);
        SetOutcome(SavedText(libraryPlan));
    }
    // The library is re-read in every case after the prompt, so a copy shows up at once and the
    // selected name is kept.
    ReadLibrary();
}

void TNewPlan::NovaLlibreriaClick() {
    OpenPlanEditor(QString());
}

void TNewPlan::EditarLlibreriaClick() {
    const QString name = SelectedLibraryName();
    if (name.isEmpty()) {
        return;
    }
    EditChosenPlanFile(LibraryPlanPath(dirs_, name), EditorHost(), this, showModally_);
    // Pending events are handled once the editor call returns.
    ProcessPendingEvents();
}

void TNewPlan::Button1Click() {
    const QString name = SelectedLibraryName();
    if (name.isEmpty()) {
        return;
    }
    // A library plan may be the only copy of hours of work: No is the default answer.
    const std::string question = "Delete " + name.toLatin1().toStdString() +
                                 " from the plan library?\nThe file is deleted for good.";
    if (!UserPrompts().AskYesNo("Channel Plan Library", question, false)) {
        return;
    }
    const QString path = LibraryPlanPath(dirs_, name);
    // Whether the deletion worked is judged by the file being gone: the outcome appears only if it
    // no longer exists.
    DeleteFile(path);
    if (!FileExists(path)) {
        SetOutcome(DeletedText(path));
    }
    // takeItem hands the item over to the caller, so it is deleted here. The row is removed even
    // if the file remained, but ReadLibrary below re-reads the directory, so a file that survived
    // comes back.
    delete LlistatLlibreria->takeItem(LlistatLlibreria->currentRow());
    if (LlistatLlibreria->count() == 0) {
        EditarLlibreria->setEnabled(false);
    } else {
        // The selection moves to the last remaining row.
        LlistatLlibreria->setCurrentRow(LlistatLlibreria->count() - 1);
    }
    ReadLibrary();
}

void TNewPlan::LlistatCanalitzacioDblClick() {
    const int member = SelectedMember();
    if (member < 0) {
        return;
    }
    // The working copy is the group's, not a file of the technician's: not a recent file.
    const QString workingCopy = group_.WorkingCopyPath(member);
    if (CanEditPlanFile(workingCopy)) {
        OpenPlanEditor(workingCopy);
    }
}

void TNewPlan::EsborrarGroupClick() {
    const int member = SelectedMember();
    if (member < 0) {
        return;
    }
    // After a removal the last member is selected. An empty group also loses its name and its
    // group buttons.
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
    // Renaming saves the member into the temporary-files directory as a .c12 file.
    FileDialogOptions options;
    options.title = QStringLiteral("Save a Channel Plan");
    options.directory = dirs_.tempDir;
    options.filter = QStringLiteral("*.c12");
    options.defaultSuffix = QStringLiteral("c12");
    const std::optional<QString> chosen = UserPrompts().SaveFile(options);
    if (!chosen) {
        return;
    }
    const Result renamed = group_.RenameMember(member, *chosen);
    ShowError(renamed.Code());
    if (renamed) {
        SetOutcome(SavedText(*chosen));
    }
    // The list is redrawn whatever the result, so it always shows the members' current names.
    ShowMembers();
    SelectLastMember();
}

void TNewPlan::NewGroupClick() {
    if (UserPrompts().ConfirmWarning(kWarningCaption, "Do you want erase channel plan selected?")) {
        // This deletes the working copies, clears the name and turns off the group buttons.
        ForgetGroup();
    }
}

void TNewPlan::OpenGroupClick() {
    FileDialogOptions options;
    options.title = QStringLiteral("Open a Channel Plan Group");
    // Groups are opened from the channel plan directory, while SaveGroupClick offers the
    // temporary-files directory.
    options.directory = dirs_.channelPlanDir;
    options.fileName = QStringLiteral("*.t12");
    options.filter = QStringLiteral("*.t12");
    options.defaultSuffix = QStringLiteral("t12");
    options.kind = FileKind::Group;
    if (const std::optional<QString> chosen = ChooseFileToOpen(options)) {
        OpenGroupFile(*chosen);
    }
}

void TNewPlan::OpenGroupFile(const QString& path) {
    const Result read = ReadGroupFile(path, LibraryNames(), group_);
    // The list, the name and the buttons are refreshed whatever the result, so they show whatever
    // the group holds after the read.
    ShowMembers();
    NomGroup->setText(group_.GroupName());
    SelectLastMember();
    SetGroupButtons(!group_.IsEmpty());
    if (read) {
        AddRecentFile(FileKind::Group, path);
        SetOutcome(OpenedText(path));
    }
    ShowError(read.Code());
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
    const Result written = WriteGroupFile(*chosen, group_.Members());
    if (written) {
        // The stored group name is the file name in lower case: ".../Mine.T12" becomes "mine.t12".
        const QString name = QFileInfo(*chosen).fileName().toLower();
        group_.SetGroupName(name);
        NomGroup->setText(name);
        AddRecentFile(FileKind::Group, *chosen);
        SetOutcome(SavedText(*chosen));
        return;
    }
    // A group that could not be written is said so: the technician would otherwise believe
    // it saved.
    ShowError(written.Code() == err::kCannotCreateFile ? err::kUnableToSaveFile : written.Code());
}

}  // namespace korvex
