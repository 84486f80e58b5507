/*
 * A table widget showing the channel plan, whose headers serve as the plan's caption row and
 * number column. CellOf converts model indexes to the one-based numbering the window uses. Because
 * commitData and closeEditor are overridden, every end of an in-place edit is reported once
 * through editEnded, with whether the text was written. Edits ended by Tab or Shift+Tab move on to
 * the next cell only after that report.
 */
#include "plans/ui/plan_grid.h"

#include <QHeaderView>
#include <QScrollBar>

#include "plans/channel_plan.h"
#include "plans/ui/editor_colours.h"

namespace korvex {
namespace {

constexpr int kRowHeight = 18;
constexpr int kNumberColumnWidth = 38;
constexpr int kFieldColumnWidth = 56;

// One caption per field column, in model column order, so field c gets caption c - 1.
const char* const kCaptions[kChannelFieldCount] = {
    "Name", "F.Anlg", "F.Dig", "Offset", "BW", "Status", "Mode", "S.R.", "System", "Mod", "Att.",
};

// Both %1 slots take the header colour, so the top-left corner button matches the captions.
QString HeaderStyle() {
    return QStringLiteral(
               "QHeaderView::section { background-color: %1; font-weight: bold; "
               "border: none; border-right: 1px solid #a0a0a0; border-bottom: 1px solid #a0a0a0; }"
               "QTableCornerButton::section { background-color: %1; border: none; "
               "border-right: 1px solid #a0a0a0; border-bottom: 1px solid #a0a0a0; }")
        .arg(kHeaderCellBackground.name());
}

}  // namespace

PlanGrid::PlanGrid(QWidget* parent) : QTableWidget(0, kChannelFieldCount, parent) {
    for (int column = 0; column < kChannelFieldCount; ++column) {
        setHorizontalHeaderItem(column,
                                new QTableWidgetItem(QString::fromLatin1(kCaptions[column])));
    }
    QHeaderView* captions = horizontalHeader();
    // The columns share what the window gives the grid, never narrower than their own width.
    captions->setSectionResizeMode(QHeaderView::Stretch);
    captions->setMinimumSectionSize(1);
    captions->setDefaultSectionSize(kFieldColumnWidth);
    // Two pixels taller than a channel row, for the header's borders.
    captions->setFixedHeight(kRowHeight + 2);
    captions->setHighlightSections(false);
    QHeaderView* numbers = verticalHeader();
    // Channel rows never resize, so every row is kRowHeight pixels high.
    numbers->setSectionResizeMode(QHeaderView::Fixed);
    numbers->setMinimumSectionSize(1);
    numbers->setDefaultSectionSize(kRowHeight);
    numbers->setFixedWidth(kNumberColumnWidth);
    numbers->setDefaultAlignment(Qt::AlignCenter);
    numbers->setHighlightSections(false);
    setStyleSheet(HeaderStyle());

    setShowGrid(true);
    setWordWrap(false);
    // One cell at a time: a header press then selects nothing and leaves the current cell.
    setSelectionMode(QAbstractItemView::SingleSelection);
    // AnyKeyPressed lets typing alone start an edit; the delegate still refuses cells that are not
    // editable.
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                    QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // With 11 field columns the minimum width set below is 38 + 11 × 56 = 654 pixels, plus the
    // vertical bar and twice the frame.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Wide enough for every column, so only the channels scroll.
    setMinimumWidth(kNumberColumnWidth + kChannelFieldCount * kFieldColumnWidth +
                    verticalScrollBar()->sizeHint().width() + 2 * frameWidth());
}

// An invalid index gives {-1, -1}; model row 0, column 0 gives channel 1, field 1.
PlanCell PlanGrid::CellOf(const QModelIndex& index) {
    if (!index.isValid()) {
        return {};
    }
    return {index.column() + 1, index.row() + 1};
}

// The position is in viewport coordinates, so a point on a header or in empty space gives no cell.
PlanCell PlanGrid::CellAtViewport(const QPoint& position) const {
    return CellOf(indexAt(position));
}

// This goes through the overridden closeEditor without commitData, so editEnded(false) is still
// emitted.
void PlanGrid::DropEditor(QWidget* editor) {
    closeEditor(editor, QAbstractItemDelegate::NoHint);
}

void PlanGrid::commitData(QWidget* editor) {
    QTableWidget::commitData(editor);
    // Remembered so that closeEditor can tell a committed edit from one dropped with Escape.
    committedEditor_ = editor;
}

void PlanGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    const bool committed = committedEditor_ == editor;
    // It is cleared before closing so that a later editor can never match a stale pointer.
    committedEditor_ = nullptr;
    // Moving on with Tab would open the next editor before this edit is checked, so the
    // editor closes first and the move follows the check.
    const bool moveOn = hint == QAbstractItemDelegate::EditNextItem ||
                        hint == QAbstractItemDelegate::EditPreviousItem;
    QTableWidget::closeEditor(editor, moveOn ? QAbstractItemDelegate::NoHint : hint);
    // Emitted after the base close, so handlers see the editor closed and the view no longer
    // editing.
    emit editEnded(committed);
    if (moveOn) {
        const auto direction =
            hint == QAbstractItemDelegate::EditNextItem ? MoveNext : MovePrevious;
        setCurrentIndex(moveCursor(direction, Qt::NoModifier));
    }
}

}  // namespace korvex
