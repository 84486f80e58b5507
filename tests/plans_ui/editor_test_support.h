#pragma once

#include <QLineEdit>
#include <QTableWidget>
#include <QtTest>
#include <string>

#include "plans/ui/channel_plan_window.h"
#include "plans/ui/plan_editor_host.h"
#include "support/recording_display.h"
#include "support/scripted_prompts.h"

namespace korvex::test {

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

// Opens the grid's in-place editor on a cell and types `text` over its content, leaving the
// editor open.
inline QLineEdit* TypeWithoutEnter(TChannelPlan& window, int column, int row, const QString& text) {
    auto* grid = window.findChild<QTableWidget*>("LlibreNou");
    const QModelIndex index = grid->model()->index(row - 1, column - 1);
    grid->setCurrentIndex(index);
    QTest::keyClick(grid, Qt::Key_F2);
    auto* editor = qobject_cast<QLineEdit*>(grid->indexWidget(index));
    if (editor != nullptr) {
        editor->selectAll();
        QTest::keyClicks(editor, text);
    }
    return editor;
}

inline void SetChannelKind(TChannelPlan& window, int row, const std::string& status,
                           const std::string& mode, const std::string& system) {
    window.SetCellText(kStatusColumn, row, status);
    window.SetCellText(kModeColumn, row, mode);
    window.SetCellText(kSystemColumn, row, system);
}

}  // namespace korvex::test
