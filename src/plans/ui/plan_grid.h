#pragma once

#include <QTableWidget>

namespace korvex {

// A plan cell as the editor's handlers number it: column 0 holds the channel numbers, row 0
// the column captions, and channel r sits in row r. Both are -1 for no cell.
struct PlanCell {
    int column = -1;
    int row = -1;
};

// The channel grid. Its headers are the plan's row 0 and column 0, so they stay in view while
// the channels scroll; model row r - 1 holds channel r and model column c - 1 field c.
class PlanGrid : public QTableWidget {
    Q_OBJECT

  public:
    explicit PlanGrid(QWidget* parent);

    static PlanCell CellOf(const QModelIndex& index);
    PlanCell CellAtViewport(const QPoint& position) const;

    bool IsEditing() const { return state() == EditingState; }
    // Closes the open editor without writing its text into the cell.
    void DropEditor(QWidget* editor);

  signals:
    // A keyboard edit has ended: committed with Enter or by leaving the cell, or dropped with
    // Escape. The editor is already gone, so a message box shown from here is safe.
    void editEnded(bool committed);

  protected slots:
    void commitData(QWidget* editor) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

  private:
    const QWidget* committedEditor_ = nullptr;  // compared only, never dereferenced
};

}  // namespace korvex
