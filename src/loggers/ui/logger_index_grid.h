#pragma once

#include <QString>
#include <QTableWidget>

namespace korvex {

// The index grid: 6 columns x 56 rows, addressed as the index window's handlers address them.
// Row 0 holds the column titles and column 0 the logger numbers; both stay in view while the
// rows scroll (they are the table's headers). Logger n sits in row n + 1.
class LoggerIndexGrid : public QTableWidget {
    Q_OBJECT

  public:
    static constexpr int kColumns = 6;
    static constexpr int kRows = 56;
    static constexpr int kUnitsColumn = 4;
    static constexpr int kPrintColumn = 5;
    // The texts of a row without a logger, and the print marks.
    static inline const QString kNoLogger = QStringLiteral("---");
    static inline const QString kMarked = QStringLiteral("Y");
    static inline const QString kUnmarked = QStringLiteral("N");

    explicit LoggerIndexGrid(QWidget* parent);

    // The text of a cell; empty outside the grid.
    QString Cell(int column, int row) const;
    // Writes a cell of rows 1 to 55, columns 1 to 5; the fixed cells keep their texts.
    void SetCell(int column, int row, const QString& text);
    // Empties columns 1 to 5 of every row.
    void ClearRows();

    // The current cell; row 0 and column 0 while no cell of a row is current.
    int Row() const;
    int Col() const;
    void SetCurrentCell(int column, int row);
};

}  // namespace korvex
