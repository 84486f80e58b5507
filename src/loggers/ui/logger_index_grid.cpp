/*
 * Presents the logger index as a QTableWidget of 55 data rows and 5 data columns, while callers
 * address a 6 x 56 grid whose row 0 and column 0 are the table's two headers; every accessor
 * shifts the 1-based grid coordinates by one into the widget's 0-based ones. Both headers are
 * FixedCells, which paint each section through DrawIndexCell as a bold silver cell with a grey
 * edge. The IndexCells delegate paints data cells through the same function, plain on white, with
 * a dotted box on the focused cell. The constructor creates an item for every header section and
 * data cell, so Cell and SetCell use items without null checks.
 */
#include "loggers/ui/logger_index_grid.h"

#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <algorithm>

namespace korvex {
namespace {

// Used both as the title row's fixed height and as every numbered row's section size.
constexpr int kRowHeight = 15;
constexpr int kNumberColumnWidth = 32;
// Floor for the width of columns 1 to 5; for example a date measuring 70 pixels gives 74-pixel
// columns, one measuring 50 keeps 64.
constexpr int kColumnWidth = 64;
// The widest text a row holds, the date; columns grow for it when the font is large.
const QString kWidestText = QStringLiteral("00/00/0000");
constexpr int kTextMargin = 4;
// Shared by the header painting and the corner button's style sheet, so the corner matches the
// fixed cells.
const QColor kFixedBackground{0xC0, 0xC0, 0xC0};
const QColor kFixedEdge{0x80, 0x80, 0x80};

// The texts of row 0, indexed by column - 1; the array size ties their count to the five data
// columns.
const char* const kTitles[LoggerIndexGrid::kColumns - 1] = {"TIME", "DATE", "AUDIO", "UNITS",
                                                            "PRINT"};

// Every cell is drawn the same way: filled, its text black and centred, one pixel below the
// top; the fixed cells bold on silver, the others plain on white.
void DrawIndexCell(QPainter& painter, const QRect& rect, const QString& text, bool fixed) {
    // Restoring afterwards hands the caller its font and pen back, so the edge lines and focus box
    // drawn next are unaffected.
    painter.save();
    painter.fillRect(rect, fixed ? kFixedBackground : QColor(Qt::white));
    QFont font = painter.font();
    font.setBold(fixed);
    painter.setFont(font);
    painter.setPen(Qt::black);
    const QFontMetrics metrics(font);
    // The same as rect.left() + (rect.width() - text width) / 2 in one division: a 64-pixel cell
    // at x = 32 with 40-pixel text starts the text at (64 + 64 - 40) / 2 = 44.
    const int left = (2 * rect.left() + rect.width() - metrics.horizontalAdvance(text)) / 2;
    // The baseline is ascent pixels below the glyph tops, so adding the ascent puts the tops one
    // pixel below the cell's top.
    painter.drawText(left, rect.top() + 1 + metrics.ascent(), text);
    painter.restore();
}

// Row 0 and column 0: the table's headers, drawn as fixed cells with an edge towards the rows.
class FixedCells : public QHeaderView {
  public:
    // Sections keep the sizes the grid gives them and react to no click; the minimum of 1 lets the
    // 15-pixel rows stand where the style's own minimum would be larger.
    FixedCells(Qt::Orientation orientation, QWidget* parent) : QHeaderView(orientation, parent) {
        setSectionResizeMode(QHeaderView::Fixed);
        setMinimumSectionSize(1);
        setHighlightSections(false);
        setSectionsClickable(false);
    }

  protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override {
        // The header texts come from the header items the grid's constructor creates.
        const QString text = model()->headerData(logicalIndex, orientation()).toString();
        DrawIndexCell(*painter, rect, text, true);
        painter->save();
        painter->setPen(kFixedEdge);
        // Right and bottom edges separate each fixed cell from its neighbours and from the data
        // cells.
        painter->drawLine(rect.topRight(), rect.bottomRight());
        painter->drawLine(rect.bottomLeft(), rect.bottomRight());
        painter->restore();
    }
};

// Paints data cells with no selection highlight, since State_Selected is ignored, so the focus box
// is the only mark of the current cell.
class IndexCells : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        // DrawIndexCell takes its font from the painter, so the view's font must be set on it
        // first.
        painter->setFont(option.font);
        DrawIndexCell(*painter, option.rect, index.data().toString(), false);
        if (option.state & QStyle::State_HasFocus) {
            // Keyboard users need to see which logger a double-click or Enter would take.
            painter->save();
            painter->setPen(QPen(Qt::darkGray, 1, Qt::DotLine));
            painter->drawRect(option.rect.adjusted(1, 1, -2, -2));
            painter->restore();
        }
    }
};

}  // namespace

// The widget holds only the data cells; the headers stand in for row 0 and column 0.
LoggerIndexGrid::LoggerIndexGrid(QWidget* parent) : QTableWidget(kRows - 1, kColumns - 1, parent) {
    auto* titles = new FixedCells(Qt::Horizontal, this);
    setHorizontalHeader(titles);
    // Measured with the widget's own font, so a larger font widens all five columns alike.
    const int columnWidth =
        std::max(kColumnWidth, fontMetrics().horizontalAdvance(kWidestText) + kTextMargin);
    titles->setDefaultSectionSize(columnWidth);
    titles->setFixedHeight(kRowHeight);
    auto* numbers = new FixedCells(Qt::Vertical, this);
    setVerticalHeader(numbers);
    numbers->setDefaultSectionSize(kRowHeight);
    numbers->setFixedWidth(kNumberColumnWidth);
    for (int column = 1; column < kColumns; ++column) {
        setHorizontalHeaderItem(column - 1,
                                new QTableWidgetItem(QString::fromLatin1(kTitles[column - 1])));
    }
    for (int row = 1; row < kRows; ++row) {
        // Row 1 is labelled 0, row 2 labelled 1, and so on: the label is the logger number.
        setVerticalHeaderItem(row - 1, new QTableWidgetItem(QString::number(row - 1)));
        for (int column = 1; column < kColumns; ++column) {
            // An empty item in each data cell lets item() be used without a null check.
            setItem(row - 1, column - 1, new QTableWidgetItem);
        }
    }
    setItemDelegate(new IndexCells(this));
    // The corner above the numbers is no header section, so a style sheet paints it in the fixed
    // colours.
    setStyleSheet(QStringLiteral("QTableCornerButton::section { background-color: %1; "
                                 "border: none; border-right: 1px solid %2; "
                                 "border-bottom: 1px solid %2; }")
                      .arg(kFixedBackground.name(), kFixedEdge.name()));
    // Stops a click on the corner from selecting the whole table.
    setCornerButtonEnabled(false);
    // Texts change only through SetCell.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setWordWrap(false);
    // Keeping the vertical bar always on makes its width a constant part of the fixed width
    // computed below.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Wide enough for every column, so only the rows scroll.
    setFixedWidth(kNumberColumnWidth + (kColumns - 1) * columnWidth +
                  verticalScrollBar()->sizeHint().width() + 2 * frameWidth());
}

QString LoggerIndexGrid::Cell(int column, int row) const {
    // The corner at (0, 0) has no item, and coordinates outside 0 to 5 and 0 to 55 have none
    // either; all of these give an empty string.
    if (column < 0 || column >= kColumns || row < 0 || row >= kRows || (column == 0 && row == 0)) {
        return {};
    }
    if (row == 0) {
        // Here column is 1 to 5, so the title item exists.
        return horizontalHeaderItem(column - 1)->text();
    }
    if (column == 0) {
        return verticalHeaderItem(row - 1)->text();
    }
    return item(row - 1, column - 1)->text();
}

void LoggerIndexGrid::SetCell(int column, int row, const QString& text) {
    // Writes to row 0, column 0 or outside the grid are dropped silently.
    if (column >= 1 && column < kColumns && row >= 1 && row < kRows) {
        item(row - 1, column - 1)->setText(text);
    }
}

// Goes through SetCell, so titles and logger numbers stay.
void LoggerIndexGrid::ClearRows() {
    for (int row = 1; row < kRows; ++row) {
        for (int column = 1; column < kColumns; ++column) {
            SetCell(column, row, QString());
        }
    }
}

int LoggerIndexGrid::Row() const {
    // currentRow() is -1 with no current cell, which gives row 0.
    return currentRow() + 1;
}

int LoggerIndexGrid::Col() const {
    return currentColumn() + 1;
}

void LoggerIndexGrid::SetCurrentCell(int column, int row) {
    // Converts grid coordinates back to the widget's; (3, 2) becomes widget row 1, column 2.
    setCurrentCell(row - 1, column - 1);
}

}  // namespace korvex
