#pragma once

#include <QString>
#include <functional>

#include "plans/ui/plan_editor_host.h"

class QDialog;
class QWidget;

namespace korvex {

// How a window shows the plan editor modally and gets its result (exec() in the program).
using ShowPlanEditor = std::function<int(QDialog&)>;

// Whether the plan editor can open `path`; says why not: -65 when the file cannot be opened,
// -153 when it holds no channel plan.
bool CanEditPlanFile(const QString& path);

// The plan editor on `path` (empty: a new plan), shown over `parent` with `show`.
void EditPlan(const QString& path, PlanEditorHost host, QWidget* parent,
              const ShowPlanEditor& show);

// A plan file the technician chose (in the library, among the recent files, dropped on the
// window): edited when it can be, and then remembered among the recent plans.
void EditChosenPlanFile(const QString& path, PlanEditorHost host, QWidget* parent,
                        const ShowPlanEditor& show);

}  // namespace korvex
