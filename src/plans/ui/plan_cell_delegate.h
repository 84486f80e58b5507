#pragma once

#include <functional>
#include <string>

#include <QLineEdit>
#include <QPointer>
#include <QStyledItemDelegate>

namespace korvex {

// What the cell delegate asks of the editor window; every hook must be set. Cells are
// numbered as the window's handlers number them (see PlanCell).
struct PlanCellHooks {
    std::function<bool(int column, int row)> isApplicable;
    std::function<bool(int column, int row)> isEditable;
    std::function<int()> currentRow;
    std::function<void(int column, int row)> editStarted;
    std::function<void(const std::string& text)> textEdited;
    std::function<bool(char key)> keyPressed;  // false drops the key
};

// Draws the channel cells and opens the in-place editor only where the window allows it, so
// no way of reaching a cell (mouse or keyboard) can edit a cell that must not be typed into.
class PlanCellDelegate : public QStyledItemDelegate {
    Q_OBJECT

  public:
    PlanCellDelegate(PlanCellHooks hooks, QObject* parent);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;

    // The in-place editor created last; it may already be closed (the view deletes it later).
    QLineEdit* LastEditor() const { return lastEditor_; }

  protected:
    bool eventFilter(QObject* editor, QEvent* event) override;

  private:
    PlanCellHooks hooks_;
    mutable QPointer<QLineEdit> lastEditor_;
};

}  // namespace korvex
