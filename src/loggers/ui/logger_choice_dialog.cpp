/*
 * Shows the loggers of one file in a read-only table, one row per entry of `loggers` in the same
 * order, and turns the row that is current when the dialog is accepted back into a place in that
 * vector. The constructor fills the rows through FillRow and Cell, makes the first row current and
 * connects Open and a double-click to accept. ChooseLogger builds the dialog, shows it through the
 * given ShowModally and gives no answer on a cancel or on a row outside the vector.
 */
#include "loggers/ui/logger_choice_dialog.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

#include "base/latin1_text.h"

namespace korvex {
namespace {

// The flags leave out ItemIsEditable, so a cell's text cannot be changed even if edit triggers
// were turned on.
QTableWidgetItem* Cell(const QString& text) {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    return item;
}

void FillRow(QTableWidget& table, int row, const LoggerContents& logger) {
    const LoggerHeaderValues& header = logger.header;
    table.setItem(row, 0, Cell(Latin1Text(header.loggerNumber)));
    table.setItem(row, 1, Cell(Latin1Text(header.date)));
    table.setItem(row, 2, Cell(Latin1Text(header.time)));
    table.setItem(row, 3, Cell(Latin1Text(header.location)));
    // The "Channels" column is the count of the logger's measurement rows.
    table.setItem(row, 4, Cell(QString::number(logger.rows.size())));
}

}  // namespace

LoggerChoiceDialog::LoggerChoiceDialog(const QString& path,
                                       const std::vector<LoggerInFile>& loggers, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("LoggerChoice"));
    setWindowTitle(QStringLiteral("Choose a Logger"));
    Question = new QLabel(QStringLiteral("%1 holds %2 loggers. Choose the one to open:")
                              .arg(QFileInfo(path).fileName())
                              .arg(loggers.size()),
                          this);
    // One row per logger, so table row i shows loggers[i], and currentRow() maps straight back to
    // a vector index.
    Loggers = new QTableWidget(static_cast<int>(loggers.size()), 5, this);
    Loggers->setObjectName(QStringLiteral("Loggers"));
    Loggers->setHorizontalHeaderLabels({QStringLiteral("Logger"), QStringLiteral("Date"),
                                        QStringLiteral("Time"), QStringLiteral("Location"),
                                        QStringLiteral("Channels")});
    Loggers->verticalHeader()->hide();
    // Each row is the font's text height plus 6 pixels.
    Loggers->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    Loggers->setSelectionBehavior(QAbstractItemView::SelectRows);
    Loggers->setSelectionMode(QAbstractItemView::SingleSelection);
    Loggers->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Loggers->horizontalHeader()->setStretchLastSection(true);
    for (std::size_t row = 0; row < loggers.size(); ++row) {
        FillRow(*Loggers, static_cast<int>(row), loggers[row].contents);
    }
    Loggers->resizeColumnsToContents();
    // Open pressed without a click takes logger 0; with an empty vector there is no cell to make
    // current, and currentRow() stays -1.
    Loggers->setCurrentCell(0, 0);
    // The cell a double-click lands on has already become current, so accept takes the clicked
    // row.
    connect(Loggers, &QTableWidget::cellDoubleClicked, this, &QDialog::accept);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Open | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Question);
    layout->addWidget(Loggers, 1);
    layout->addWidget(buttons);
    resize(520, 320);
}

int LoggerChoiceDialog::ChosenLogger() const {
    // Gives -1 when no row is current.
    return Loggers->currentRow();
}

std::optional<std::size_t> ChooseLogger(QWidget* parent, const QString& path,
                                        const std::vector<LoggerInFile>& loggers,
                                        const ShowModally& show) {
    LoggerChoiceDialog dialog(path, loggers, parent);
    // Anything other than Accepted, such as Cancel or closing the window, gives no logger.
    if (show(dialog) != QDialog::Accepted) {
        return std::nullopt;
    }
    const int chosen = dialog.ChosenLogger();
    // Catches -1 from an empty table and any row past the end of `loggers`.
    if (chosen < 0 || static_cast<std::size_t>(chosen) >= loggers.size()) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(chosen);
}

}  // namespace korvex
