/*
 * Builds the logger view's measurement grid and fills it. MakeLoggerGrid makes a table with
 * kMaxLoggerGridRows rows and one column per kRowCells entry, with fixed section sizes, styled
 * headings and a delegate that paints every cell. ShowLoggerRows then writes the rows and widens
 * each column to its widest text. As it paints, the delegate asks LoggerCellTextColour for the
 * colour, which reads the same row's channel power cell to decide whether the modulation columns
 * are grey.
 */
#include "loggers/ui/logger_grid.h"

#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>
#include <algorithm>
#include <array>

#include "base/latin1_text.h"

namespace korvex {
namespace {

constexpr int kColumnWidth = 48;
constexpr int kRowHeight = 18;
constexpr int kTextTop = 2;  // pixels between a cell's top and its text
constexpr int kTextMargin = 6;
// MakeLoggerGrid sets the grid to this size, and ShowLoggerRows measures its widths with the
// grid's font, so the widths follow this size.
constexpr qreal kGridPointSize = 8;  // the size the grid's column width was chosen for
const QColor kHeadingBackground(0xC0, 0xC0, 0xC0);
const QColor kGreyText(128, 128, 128);

// Column i shows kRowCells[i]; Heading and ShowLoggerRows both index the table this way.
constexpr int kGridColumns = static_cast<int>(kRowCells.size());

QString Heading(int column) {
    return QString::fromLatin1(kRowCells[static_cast<std::size_t>(column)].gridHeading);
}

// A measurement cell as the grid always drew it: white, its text centred near the top.
void LoggerKv10DrawCell(QPainter& painter, const QStyleOptionViewItem& option,
                        const QModelIndex& cell) {
    // Save and restore keep this cell's font and pen from carrying over to the next cell drawn
    // with the same painter; selection and focus in `option` are not drawn.
    painter.save();
    painter.fillRect(option.rect, Qt::white);
    painter.setFont(option.font);
    painter.setPen(LoggerCellTextColour(cell));
    // Text is centred, so a value wider than its cell is cut on both sides; ShowLoggerRows widens
    // columns to prevent that.
    painter.drawText(option.rect.adjusted(0, kTextTop, 0, 0), Qt::AlignHCenter | Qt::AlignTop,
                     cell.data(Qt::DisplayRole).toString());
    painter.restore();
}

// Replaces the style's drawing for every cell of the grid with LoggerKv10DrawCell.
class LoggerCellDelegate : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        LoggerKv10DrawCell(*painter, option, index);
    }
};

QString HeadingStyle() {
    return QStringLiteral(
               "QHeaderView::section { background-color: %1; color: black; font-weight: bold; "
               "border: none; border-right: 1px solid #808080; border-bottom: 1px solid #808080; "
               "}")
        .arg(kHeadingBackground.name());
}

void SetUpHeadings(QTableWidget& grid) {
    for (int column = 0; column < kGridColumns; ++column) {
        grid.setHorizontalHeaderItem(column, new QTableWidgetItem(Heading(column)));
    }
    QHeaderView* headings = grid.horizontalHeader();
    headings->setSectionResizeMode(QHeaderView::Fixed);
    // A minimum of 1 keeps the fixed widths and heights set here and in ShowLoggerRows from being
    // raised to a larger minimum.
    headings->setMinimumSectionSize(1);
    headings->setDefaultSectionSize(kColumnWidth);
    // The heading row is two pixels taller than a data row.
    headings->setFixedHeight(kRowHeight + 2);
    headings->setHighlightSections(false);
    // Headings are not clickable, so the header cannot be used to select columns.
    headings->setSectionsClickable(false);
    QHeaderView* rows = grid.verticalHeader();
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setMinimumSectionSize(1);
    rows->setDefaultSectionSize(kRowHeight);
    // No row numbers are shown.
    rows->hide();
    grid.setStyleSheet(HeadingStyle());
}

}  // namespace

QTableWidget* MakeLoggerGrid(QWidget* parent) {
    // The row count is fixed here; ShowLoggerRows never adds rows.
    auto* grid = new QTableWidget(kMaxLoggerGridRows, kGridColumns, parent);
    grid->setObjectName(QStringLiteral("LoggerKv10"));
    SetUpHeadings(*grid);
    QFont font = grid->font();
    font.setPointSizeF(kGridPointSize);
    grid->setFont(font);
    grid->setItemDelegate(new LoggerCellDelegate(grid));
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionMode(QAbstractItemView::NoSelection);
    grid->setWordWrap(false);
    // With the scroll bar always shown, the grid's width stays the same whether or not the rows
    // fill the view.
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    return grid;
}

void ShowLoggerRows(QTableWidget& grid, const std::vector<MeasurementCells>& rows) {
    // Rows beyond the grid's row count are not shown.
    const int shown = std::min(static_cast<int>(rows.size()), grid.rowCount());
    const QFontMetrics metrics(grid.font());
    QFont headingFont = grid.font();
    headingFont.setBold(true);
    const QFontMetrics headingMetrics(headingFont);
    for (int column = 0; column < kGridColumns; ++column) {
        const CellMember member = kRowCells[static_cast<std::size_t>(column)].cell;
        // The starting width is that of the bold heading, so the heading always fits as well.
        int widest = headingMetrics.horizontalAdvance(Heading(column));
        for (int row = 0; row < shown; ++row) {
            // The member pointer picks this column's field out of the row's MeasurementCells.
            const std::string& cell = rows[static_cast<std::size_t>(row)].*member;
            const QString text = Latin1Text(cell);
            grid.setItem(row, column, new QTableWidgetItem(text));
            widest = std::max(widest, metrics.horizontalAdvance(text));
        }
        // A value wider than the column would lose its first and last characters.
        grid.setColumnWidth(column, std::max(kColumnWidth, widest + kTextMargin));
    }
}

QColor LoggerCellTextColour(const QModelIndex& cell) {
    // The static columns are worked out once, on the first call.
    static const int kChannelPowerColumn = GridColumnOf(&MeasurementCells::channelPower);
    static const std::array<int, 3> kModulationColumns = {
        GridColumnOf(&MeasurementCells::modulation), GridColumnOf(&MeasurementCells::annex),
        GridColumnOf(&MeasurementCells::symbolRate)};
    const bool modulationColumn =
        std::ranges::find(kModulationColumns, cell.column()) != kModulationColumns.end();
    // For example, in a row whose channel power cell is empty, the modulation, annex and symbol
    // rate texts are drawn grey and every other cell black.
    if (modulationColumn &&
        cell.siblingAtColumn(kChannelPowerColumn).data(Qt::DisplayRole).toString().isEmpty()) {
        return kGreyText;
    }
    return Qt::black;
}

}  // namespace korvex
