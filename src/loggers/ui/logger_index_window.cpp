/*
 * Builds the Datalogger Index window around a LoggerIndexGrid, a column of buttons and a status
 * line, and connects the buttons, the grid's double-click and the close keys to the handlers.
 * LoadLoggerIndex reads the index entries, clears the grid and counters through StartIndex, and
 * hands each entry to FillRow, which writes the row and counts and marks each logger for printing.
 * loggerCount_ and printCount_ are shared by FillRow, TogglePrintMark and FormShow, and
 * printCount_ decides whether Print Loggers stays enabled after a mark changes. A double-click
 * either toggles the print mark or runs the receive-one action on a filled row; SetIndexButtons
 * enables the buttons by mode.
 */
#include "loggers/ui/logger_index_window.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>
#include <algorithm>

#include "base/ui/status_panel.h"
#include "base/ui/window_colour.h"
#include "loggers/index_entry.h"
#include "loggers/index_file.h"
#include "loggers/ui/close_keys.h"
#include "loggers/ui/font_size_dialog.h"
#include "loggers/ui/logger_index_grid.h"
#include "loggers/ui/text_printing.h"

namespace korvex {
namespace {

// Added to the size hint's width.
constexpr int kButtonRoom = 40;
constexpr int kInitialHeight = 560;
constexpr int kPrintColumn = LoggerIndexGrid::kPrintColumn;
constexpr int kUnitsColumn = LoggerIndexGrid::kUnitsColumn;
const QString& kNoLogger = LoggerIndexGrid::kNoLogger;
const QString& kMarked = LoggerIndexGrid::kMarked;
const QString& kUnmarked = LoggerIndexGrid::kUnmarked;

// With autoDefault off no button becomes the dialog's default, so Enter does not press a button.
QPushButton* Button(const char* name, const char* caption, QWidget* parent) {
    auto* button = new QPushButton(QString::fromLatin1(caption), parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    return button;
}

}  // namespace

TResumLogger::TResumLogger(Instrument& instrument, WorkDirectories dirs, QWidget* parent)
    : InstrumentWindow(instrument, std::move(dirs), parent) {
    setObjectName(QStringLiteral("ResumLogger"));
    setWindowTitle(QStringLiteral("Datalogger Index"));
    PaintWindowColour(*this);
    // The controls must exist before sizeHint is read and before the connects below use their
    // pointers.
    BuildControls();
    // Room for the buttons beside the grid, and for about thirty rows.
    resize(sizeHint().width() + kButtonRoom, kInitialHeight);
    connect(ReceiveIndex, &QPushButton::clicked, this, &TResumLogger::ReceiveIndexClick);
    connect(ReceiveAll, &QPushButton::clicked, this, &TResumLogger::ReceiveAllClick);
    connect(PrintLoggers, &QPushButton::clicked, this, &TResumLogger::PrintLoggersClick);
    connect(PrintSetup, &QPushButton::clicked, this, &TResumLogger::PrintSetupClick);
    connect(FontSizeCall, &QPushButton::clicked, this, &TResumLogger::FontSizeCallClick);
    // The row and column the signal carries are not used; GraellaClick reads the current cell
    // instead.
    connect(Graella, &QTableWidget::cellDoubleClicked, this, &TResumLogger::GraellaClick);
    // Each close key sequence gets its own shortcut that closes the window.
    for (const QKeySequence& keys : CloseKeys()) {
        auto* shortcut = new QShortcut(keys, this);
        connect(shortcut, &QShortcut::activated, this, &QDialog::close);
    }
}

void TResumLogger::BuildControls() {
    Label2 = new QLabel(QStringLiteral("Click Receive Index Button"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Graella = new LoggerIndexGrid(this);
    Graella->setObjectName(QStringLiteral("Graella"));

    // Panel1 is the frame laid out at the bottom; Missatge is the line SetStatus writes.
    const StatusPanel status = MakeStatusPanel(this, QStringLiteral("Missatge"));
    Panel1 = status.panel;
    Missatge = status.line;

    auto* middle = new QHBoxLayout;
    middle->addWidget(Graella);
    // Aligned to the top so the buttons stay together when the grid grows taller.
    middle->addWidget(BuildButtons(), 0, Qt::AlignTop);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label2);
    // The stretch of 1 gives extra height to the grid's row rather than to the label or status
    // line.
    layout->addLayout(middle, 1);
    layout->addWidget(Panel1);
}

QWidget* TResumLogger::BuildButtons() {
    auto* buttons = new QWidget(this);
    ReceiveIndex = Button("ReceiveIndex", "&Receive Index", buttons);
    ReceiveAll = Button("ReceiveAll", "Receive &All", buttons);
    TipusFitxer = new QCheckBox(QStringLiteral("Single Fi&le"), buttons);
    TipusFitxer->setObjectName(QStringLiteral("TipusFitxer"));
    PrintLoggers = Button("PrintLoggers", "&Print Loggers", buttons);
    // The platform's print keys press Print Loggers as well as its mnemonic.
    PrintLoggers->setShortcut(QKeySequence::Print);
    PrintSetup = Button("PrintSetup", "Print Set&up", buttons);
    FontSizeCall = Button("FontSizeCall", "&Font Size", buttons);
    auto* column = new QVBoxLayout(buttons);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(ReceiveIndex);
    // The spacing splits the column into three groups: index, receive all with its Single File
    // box, and printing.
    column->addSpacing(12);
    column->addWidget(ReceiveAll);
    column->addWidget(TipusFitxer);
    column->addSpacing(12);
    column->addWidget(PrintLoggers);
    column->addWidget(PrintSetup);
    column->addWidget(FontSizeCall);
    return buttons;
}

void TResumLogger::FormShow() {
    // Mode 3, no index: only Receive Index, Print Setup and Font Size are enabled.
    SetIndexButtons(3);
    SetStatus(QStringLiteral("Status:Ready"));
    // Counters are reset but the grid's rows are left as they are.
    loggerCount_ = 0;
    printCount_ = 0;
}

void TResumLogger::SetStatus(const QString& text) {
    Missatge->setText(text);
}

bool TResumLogger::LoadLoggerIndex(const QString& path) {
    const std::optional<std::vector<std::string>> entries = ReadIndexEntries(path);
    // Both an unreadable file (no value) and an empty list return before StartIndex, so the grid
    // and counters keep what they had.
    if (!entries || entries->empty()) {
        return false;
    }
    StartIndex();
    // The hint to receive the index has done its work.
    Label2->hide();
    // One row per logger number; whatever follows the 55th entry has no row.
    const int rows = std::min(static_cast<int>(entries->size()), LoggerIndexGrid::kRows - 1);
    for (int row = 1; row <= rows; ++row) {
        // Entry 0 goes to row 1, matching the logger number the row's label shows.
        FillRow(row, (*entries)[static_cast<std::size_t>(row - 1)]);
    }
    return true;
}

void TResumLogger::StartIndex() {
    // Rows the new index does not fill must not keep the marks of an older one.
    Graella->ClearRows();
    loggerCount_ = 0;
    printCount_ = 0;
}

void TResumLogger::FillRow(int row, const std::string& entry) {
    // An empty entry leaves its row empty and counts nothing.
    if (entry.empty()) {
        return;
    }
    // Columns 1 to 4 get "---" and the print column "N"; TogglePrintMark recognises such rows by
    // the "---" in the units column.
    if (!HoldsLogger(entry)) {
        for (int column = 1; column < kPrintColumn; ++column) {
            Graella->SetCell(column, row, kNoLogger);
        }
        Graella->SetCell(kPrintColumn, row, kUnmarked);
        return;
    }
    // Each logger starts out marked for printing, so both counters rise together.
    ++loggerCount_;
    ++printCount_;
    int column = 1;
    for (const IndexField field :
         {IndexField::Time, IndexField::Date, IndexField::AudioCarrier, IndexField::Units}) {
        // Each field is decoded with units fixed to kUnitsDbuv and shown as Latin-1 text.
        const std::string text = DecodeIndexField(entry, field, kUnitsDbuv).text;
        Graella->SetCell(column++, row, QString::fromLatin1(text));
    }
    Graella->SetCell(kPrintColumn, row, kMarked);
}

void TResumLogger::SetIndexButtons(int mode) {
    // Mode 0 enables nothing, mode 1 everything, and any other nonzero mode, such as 3, only the
    // first three buttons.
    const bool any = mode != 0;
    const bool all = mode == 1;
    ReceiveIndex->setEnabled(any);
    PrintSetup->setEnabled(any);
    FontSizeCall->setEnabled(any);
    ReceiveAll->setEnabled(all);
    PrintLoggers->setEnabled(all);
    TipusFitxer->setEnabled(all);
}

void TResumLogger::TogglePrintMark(int row) {
    const QString mark = Graella->Cell(kPrintColumn, row);
    // Checked before the mark, so a row without a logger is forced to "N" without touching the
    // count.
    if (Graella->Cell(kUnitsColumn, row) == kNoLogger) {
        Graella->SetCell(kPrintColumn, row, kUnmarked);
    } else if (mark == kUnmarked) {
        Graella->SetCell(kPrintColumn, row, kMarked);
        ++printCount_;
    } else if (mark == kMarked) {
        Graella->SetCell(kPrintColumn, row, kUnmarked);
        --printCount_;
    }
    // A row the index left empty has no mark to change, so the count stays true.
    PrintLoggers->setEnabled(printCount_ > 0);
}

void TResumLogger::GraellaClick() {
    const int row = Graella->Row();
    const int column = Graella->Col();
    // Row 0 means no row is current; while busy_ is set, double-clicks do nothing.
    if (busy_ || row < 1) {
        return;
    }
    if (column == kPrintColumn) {
        TogglePrintMark(row);
        return;
    }
    const QString cell = Graella->Cell(column, row);
    // Empty cells and "---" cells do not trigger a receive.
    if (!cell.isEmpty() && cell != kNoLogger) {
        RunLoggerAction(kReceiveOneLogger);
    }
}

void TResumLogger::ReceiveAllClick() {
    RunLoggerAction(kReceiveAllLoggers);
}

void TResumLogger::PrintLoggersClick() {
    RunLoggerAction(kPrintMarkedLoggers);
}

void TResumLogger::PrintSetupClick() {
    // showModally_ is passed on to the setup dialog.
    ShowPrintSetup(this, showModally_);
}

void TResumLogger::FontSizeCallClick() {
    ShowFontSizeDialog(this);
}

}  // namespace korvex
