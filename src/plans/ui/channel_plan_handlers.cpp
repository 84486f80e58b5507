// The editor's reactions to the mouse, the keyboard, the value menus and the row buttons.
#include <QLineEdit>
#include <QMenu>
#include <QSpinBox>

#include "base/error_table.h"
#include "base/show_error.h"
#include "plans/field_check.h"
#include "plans/ui/channel_plan_window.h"
#include "plans/ui/plan_cell_delegate.h"
#include "plans/ui/plan_cell_rules.h"
#include "plans/ui/plan_grid.h"

namespace korvex {

void TChannelPlan::LlibreNouMouseDown(int column, int row, const QPoint& globalPosition) {
    if (column == -1 && row == -1) {
        return;
    }
    SetCurrentCell(column, row);
    if (IsCellApplicable(column, row)) {
        QMenu* menu = column == kSystemColumn       ? Annex
                      : column == kModulationColumn ? Modulacio
                      : column == kAttenuatorColumn ? Atenuador
                                                    : nullptr;
        if (menu) {
            menu->popup(globalPosition);
        }
    }
    modified_ = true;
}

void TChannelPlan::LlibreNouClick(int column, int row) {
    if (editing_ && !editedText_.empty()) {
        const std::string typed = editedText_;
        editing_ = false;
        editedText_.clear();
        if (!ApplyKeyboardEdit(typed)) {
            return;
        }
    }
    if (column == -1 && row == -1) {
        return;
    }
    SetCurrentCell(column, row);
    if (row > 0) {
        ToggleCell(row, column);
    }
    RepaintGrid();
}

void TChannelPlan::LlibreNouDblClick() {
    if (currentRow_ == 0) {
        for (int row = 1; row <= ChannelCount(); ++row) {
            ToggleCell(row, currentColumn_);
        }
    }
    RepaintGrid();
}

void TChannelPlan::LlibreNouGetEditText(int column, int row) {
    if (column == -1 || row == -1) {
        return;
    }
    editColumn_ = column;
    editRow_ = row;
    savedText_ = CellText(column, row);
    editedText_.clear();
    editing_ = true;
}

void TChannelPlan::LlibreNouSetEditText(const std::string& text) {
    editedText_ = text;
}

bool TChannelPlan::LlibreNouKeyPress(char key) {
    const int column = editing_ ? editColumn_ : currentColumn_;
    if (!IsKeyAllowed(column, key)) {
        return false;
    }
    if (key == '\r' && editing_) {
        editing_ = false;
        editedText_.clear();
        ApplyKeyboardEdit(CellText(editColumn_, editRow_));
    }
    return true;
}

// Checks a finished edit of the edit cell: a bad value is reported and the text from before
// the edit comes back; a good one is written in its stored format.
bool TChannelPlan::ApplyKeyboardEdit(const std::string& text) {
    const int kind = FieldCheckKind(editColumn_);
    const int code = CheckChannelField(kind, text);
    if (code < 0) {
        ShowError(code);
        SetCellText(editColumn_, editRow_, savedText_);
        RepaintGrid();
        return false;
    }
    SetCellText(editColumn_, editRow_, FormatChannelField(kind, text));
    UpdateLinkedFrequency(editColumn_, editRow_);
    // A keyboard-only edit never passed through a mouse press, which is what marks the plan.
    modified_ = true;
    RepaintGrid();
    return true;
}

// Ends a keyboard edit still open in the grid as Enter would, before anything else reads or
// changes the plan. False when its text failed the check (the old text is back).
bool TChannelPlan::FinishOpenEdit() {
    QLineEdit* editor = cells_->LastEditor();
    if (editor == nullptr || !LlibreNou->IsEditing()) {
        return true;
    }
    const std::string typed = editor->text().toLatin1().toStdString();
    LlibreNou->DropEditor(editor);
    return ApplyKeyboardEdit(typed);
}

void TChannelPlan::EndKeyboardEdit(bool committed) {
    if (committed) {
        LlibreNouKeyPress('\r');
    } else {
        editing_ = false;
        editedText_.clear();
    }
}

void TChannelPlan::ChooseMenuValue(int column, const std::string& value) {
    if (!FinishOpenEdit()) {
        return;
    }
    SetCellText(column, currentRow_, value);
    if (column == kSystemColumn && value == "J83-B") {
        SetCellText(kSymbolRateColumn, currentRow_, "5057");
    }
    modified_ = true;
    RepaintGrid();
}

void TChannelPlan::InsertChannelClick() {
    if (!FinishOpenEdit()) {
        return;
    }
    const int position = InsertPos->value();
    const int count = ChannelCount();
    // The plan holds at most 140 channels: the instrument and the group files take no more.
    if (position < 1 || position > count + 1 || count >= kMaxChannels) {
        ShowError(err::kCannotInsertChannel);
        return;
    }
    modified_ = true;
    if (currentRow_ < 1) {
        currentRow_ = 1;
    }
    InsertChannelAt(position);
    RepaintGrid();
}

void TChannelPlan::DeleteChannelClick() {
    if (!FinishOpenEdit()) {
        return;
    }
    const int position = InsertPos->value();
    const int count = ChannelCount();
    if (position < 1 || position > count) {
        ShowError(err::kCannotDeleteChannel);
        return;
    }
    modified_ = true;
    if (count == 1) {
        return;  // a plan keeps at least one channel
    }
    DeleteChannelAt(position);
    RepaintGrid();
}

void TChannelPlan::SetCurrentCell(int column, int row) {
    currentColumn_ = column;
    currentRow_ = row;
    RepaintGrid();
}

void TChannelPlan::RepaintGrid() {
    LlibreNou->viewport()->update();
}

}  // namespace korvex
