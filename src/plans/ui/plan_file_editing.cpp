/*
 * Opens the plan editor modally on a file or on a new plan. A chosen file goes through
 * CheckPlanFile first and joins the recent plans only when it passes.
 */
#include "plans/ui/plan_file_editing.h"

#include "base/program_settings.h"
#include "base/show_error.h"
#include "plans/plan_file.h"
#include "plans/ui/channel_plan_window.h"

namespace korvex {

bool CanEditPlanFile(const QString& path) {
    const Result check = CheckPlanFile(path);
    // The check's code goes to ShowError on every call, whether or not it passed.
    ShowError(check.Code());
    return check.Ok();
}

void EditPlan(const QString& path, PlanEditorHost host, QWidget* parent,
              const ShowPlanEditor& show) {
    // The editor lives on the stack, so `show` must block until it closes.
    TChannelPlan editor(std::move(host), parent);
    editor.OpenPlan(path);
    show(editor);
}

void EditChosenPlanFile(const QString& path, PlanEditorHost host, QWidget* parent,
                        const ShowPlanEditor& show) {
    if (!CanEditPlanFile(path)) {
        return;
    }
    // The file is remembered before editing, so it stays in the recent list even if the editor
    // closes unsaved.
    AddRecentFile(FileKind::Plan, path);
    EditPlan(path, std::move(host), parent, show);
}

}  // namespace korvex
