/*
 * Draws each channel cell and decides whether it may be edited in place, asking the window through
 * the PlanCellHooks for every decision. Cell numbers come from PlanGrid::CellOf, so they are one
 * above the model's row and column. createEditor asks isEditable, reports editStarted and then
 * forwards each user edit of the line edit to textEdited. eventFilter, which the base delegate
 * installs on each editor it creates, hands typed characters to keyPressed and swallows the ones
 * it refuses.
 */
#include "plans/ui/plan_cell_delegate.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>

#include "plans/ui/editor_colours.h"
#include "plans/ui/plan_grid.h"

namespace korvex {
namespace {

// Keys that produce one printable character go through the key filter; control keys
// (arrows, Delete, shortcuts) keep their usual meaning in the editor.
bool IsTypedCharacter(const QKeyEvent& key) {
    const QString text = key.text();
    // Arrows and shortcuts carry no text, and Enter, Escape and Tab carry a control character, so
    // none of them reaches keyPressed; the base filter still commits or closes on them.
    return text.size() == 1 && text[0].unicode() >= 0x20 && text[0].unicode() != 0x7f;
}

}  // namespace

PlanCellDelegate::PlanCellDelegate(PlanCellHooks hooks, QObject* parent)
    : QStyledItemDelegate(parent), hooks_(std::move(hooks)) {}

void PlanCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
    const PlanCell cell = PlanGrid::CellOf(index);
    painter->save();
    const bool currentRow = cell.row == hooks_.currentRow();
    // The whole current row is tinted, whatever column has focus.
    painter->fillRect(option.rect, currentRow ? kCurrentRowBackground : QColor(Qt::white));
    painter->setFont(option.font);
    // A field the channel does not use keeps its text but shows it in kInapplicableText.
    painter->setPen(hooks_.isApplicable(cell.column, cell.row) ? QColor(Qt::black)
                                                               : kInapplicableText);
    painter->drawText(option.rect, Qt::AlignCenter, index.data(Qt::DisplayRole).toString());
    if (option.state & QStyle::State_HasFocus) {
        // Keyboard users need to see where typing goes.
        painter->setPen(QPen(Qt::darkGray, 1, Qt::DotLine));
        painter->drawRect(option.rect.adjusted(1, 1, -2, -2));
    }
    painter->restore();
}

QWidget* PlanCellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                        const QModelIndex& index) const {
    const PlanCell cell = PlanGrid::CellOf(index);
    if (!hooks_.isEditable(cell.column, cell.row)) {
        // Returning no editor makes the view open none, so a double click or a keypress on such a
        // cell changes nothing.
        return nullptr;
    }
    hooks_.editStarted(cell.column, cell.row);
    auto* editor = new QLineEdit(parent);
    editor->setFrame(false);
    editor->setAlignment(Qt::AlignCenter);
    connect(editor, &QLineEdit::textEdited, this,
            [this](const QString& text) { hooks_.textEdited(text.toLatin1().toStdString()); });
    lastEditor_ = editor;
    return editor;
}

bool PlanCellDelegate::eventFilter(QObject* editor, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto& key = static_cast<const QKeyEvent&>(*event);
        // A character outside Latin-1 reaches the hook as '\0' from QChar::toLatin1.
        if (IsTypedCharacter(key) && !hooks_.keyPressed(key.text()[0].toLatin1())) {
            return true;
        }
    }
    return QStyledItemDelegate::eventFilter(editor, event);
}

}  // namespace korvex
