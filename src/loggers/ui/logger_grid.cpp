#include "loggers/ui/logger_grid.h"

#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>

#include "base/latin1_text.h"

namespace korvex {
namespace {

constexpr int kColumnWidth = 48;
constexpr int kRowHeight = 18;
constexpr int kTextTop = 2;  // pixels between a cell's top and its text
constexpr int kTextMargin = 6;
constexpr qreal kGridPointSize = 8;  // the size the grid's column width was chosen for
const QColor kHeadingBackground(0xC0, 0xC0, 0xC0);
const QColor kGreyText(128, 128, 128);

const char* const kHeadings[kLoggerGridColumns] = {
    "Name",  "Freq", "Bw",  "Offset", "Mod", "System", "S.R.",
    "Level", "V/A",  "C/N", "Ch.Pwr", "MER", "BER",
};

// A measurement cell as the grid always drew it: white, its text centred near the top.
void LoggerKv10DrawCell(QPainter& painter, const QStyleOptionViewItem& option,
                        const QModelIndex& cell) {
    painter.save();
    painter.fillRect(option.rect, Qt::white);
    painter.setFont(option.font);
    painter.setPen(LoggerCellTextColour(cell));
    painter.drawText(option.rect.adjusted(0, kTextTop, 0, 0), Qt::AlignHCenter | Qt::AlignTop,
                     cell.data(Qt::DisplayRole).toString());
    painter.restore();
}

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
    for (int column = 0; column < kLoggerGridColumns; ++column) {
        grid.setHorizontalHeaderItem(column, new QTableWidgetItem(kHeadings[column]));
    }
    QHeaderView* headings = grid.horizontalHeader();
    headings->setSectionResizeMode(QHeaderView::Fixed);
    headings->setMinimumSectionSize(1);
    headings->setDefaultSectionSize(kColumnWidth);
    headings->setFixedHeight(kRowHeight + 2);
    headings->setHighlightSections(false);
    headings->setSectionsClickable(false);
    QHeaderView* rows = grid.verticalHeader();
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setMinimumSectionSize(1);
    rows->setDefaultSectionSize(kRowHeight);
    rows->hide();
    grid.setStyleSheet(HeadingStyle());
}

}  // namespace

QTableWidget* MakeLoggerGrid(QWidget* parent) {
    auto* grid = new QTableWidget(kMaxLoggerGridRows, kLoggerGridColumns, parent);
    grid->setObjectName(QStringLiteral("LoggerKv10"));
    SetUpHeadings(*grid);
    QFont font = grid->font();
    font.setPointSizeF(kGridPointSize);
    grid->setFont(font);
    grid->setItemDelegate(new LoggerCellDelegate(grid));
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionMode(QAbstractItemView::NoSelection);
    grid->setWordWrap(false);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    return grid;
}

void ShowLoggerRows(QTableWidget& grid, const std::vector<LoggerGridRow>& rows) {
    const int shown = std::min(static_cast<int>(rows.size()), grid.rowCount());
    const QFontMetrics metrics(grid.font());
    QFont headingFont = grid.font();
    headingFont.setBold(true);
    const QFontMetrics headingMetrics(headingFont);
    for (int column = 0; column < kLoggerGridColumns; ++column) {
        int widest = headingMetrics.horizontalAdvance(QString::fromLatin1(kHeadings[column]));
        for (int row = 0; row < shown; ++row) {
            const std::string& cell = rows[row][column];
            const QString text = Latin1Text(cell);
            grid.setItem(row, column, new QTableWidgetItem(text));
            widest = std::max(widest, metrics.horizontalAdvance(text));
        }
        // A value wider than the column would lose its first and last characters.
        grid.setColumnWidth(column, std::max(kColumnWidth, widest + kTextMargin));
    }
}

QColor LoggerCellTextColour(const QModelIndex& cell) {
    const bool modulationColumn = cell.column() >= 4 && cell.column() <= 6;
    if (modulationColumn &&
        cell.siblingAtColumn(kChannelPowerGridColumn).data(Qt::DisplayRole).toString().isEmpty()) {
        return kGreyText;
    }
    return Qt::black;
}

}  // namespace korvex
