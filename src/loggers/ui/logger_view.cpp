/*
 * Shows one logger file: logger number and editable location, a group of read-only header values,
 * and tabs for the measurement grid and a chart. SetLoggerFile records the path; the next
 * non-spontaneous show starts a single-shot timer whose Timer1Timer loads the file through
 * LoadLogger, asks for one logger when the file holds several, and fills the widgets through
 * ShowLogger. loggerPath_, block_ (set only when one logger of a multiple-logger file was chosen)
 * and contents_ are shared by saving, printing and exporting, which all write the shown logger
 * with the typed location. savedLocation_ records the location as last loaded or saved, which
 * reject compares against before closing.
 */
#include "loggers/ui/logger_view.h"

#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "base/error_table.h"
#include "base/file_utils.h"
#include "base/latin1_text.h"
#include "base/outcome_text.h"
#include "base/program_settings.h"
#include "base/prompts.h"
#include "base/show_error.h"
#include "base/ui/status_panel.h"
#include "loggers/csv_export.h"
#include "loggers/logger_file.h"
#include "loggers/logger_names.h"
#include "loggers/logger_saving.h"
#include "loggers/ui/close_keys.h"
#include "loggers/ui/font_size_dialog.h"
#include "loggers/ui/logger_chart.h"
#include "loggers/ui/logger_choice_dialog.h"
#include "loggers/ui/logger_grid.h"
#include "loggers/ui/pdf_export.h"
#include "loggers/ui/text_printing.h"

namespace korvex {
namespace {

// Delay between the window being shown and the file being read, so the window appears before any
// error or choice dialog the read raises.
constexpr int kLoadDelayMs = 250;
// LoadLogger's result when the technician chose no logger of a multiple-logger file.
constexpr int kNothingChosen = 1;

// Values can still be selected and copied; the Tab key goes to the location.
QLineEdit* ReadOnlyBox(const char* name, QWidget* parent) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::ClickFocus);
    return box;
}

// Two spellings of one file are one file; case counts only where the file system says so.
bool IsSameFile(const QString& first, const QString& second) {
    return QFileInfo(first) == QFileInfo(second);
}

}  // namespace

TKv10Datalogger::TKv10Datalogger(WorkDirectories dirs, QWidget* parent)
    : QDialog(parent), dirs_(std::move(dirs)) {
    setObjectName(QStringLiteral("Kv10Datalogger"));
    auto* layout = new QVBoxLayout(this);
    // The menu bar must exist before setMenuBar takes it.
    BuildMenu();
    layout->setMenuBar(MainMenu1);
    BuildTopRow(*layout);
    BuildDataGroup(*layout);
    BuildPages(*layout);
    BuildStatusLine(*layout);
    Timer1 = new QTimer(this);
    // Single-shot, so each showing starts at most one load.
    Timer1->setSingleShot(true);
    Timer1->setInterval(kLoadDelayMs);
    connect(Timer1, &QTimer::timeout, this, &TKv10Datalogger::Timer1Timer);
    resize(760, 640);
}

void TKv10Datalogger::BuildTopRow(QBoxLayout& layout) {
    auto* row = new QHBoxLayout;
    Label1 = new QLabel(QStringLiteral("Logger"), this);
    LoggerNumber = ReadOnlyBox("LoggerNumber", this);
    LoggerNumber->setMaximumWidth(60);
    Label2 = new QLabel(QStringLiteral("Location"), this);
    Location = new QLineEdit(this);
    Location->setObjectName(QStringLiteral("Location"));
    // The longest location the "LOCATION" line of a logger file holds.
    Location->setMaxLength(static_cast<int>(kMaxLocationChars));
    Imprimir = new QPushButton(QStringLiteral("Print"), this);
    Imprimir->setAutoDefault(false);
    connect(Imprimir, &QPushButton::clicked, this, &TKv10Datalogger::ImprimirClick);
    row->addWidget(Label1);
    row->addWidget(LoggerNumber);
    row->addSpacing(12);
    row->addWidget(Label2);
    row->addWidget(Location, 1);
    row->addSpacing(12);
    row->addWidget(Imprimir);
    layout.addLayout(row);
}

// Places box number at in a grid of four label and box pairs per row: at = 5 gives row 1, label in
// column 2 and box in column 3.
QLineEdit* TKv10Datalogger::AddDataBox(QGridLayout& boxes, const char* name, const char* caption,
                                       int at) {
    constexpr int kBoxesPerRow = 4;
    QLineEdit* box = ReadOnlyBox(name, DadesGroup);
    // Wide enough for a date of that shape in the box's font.
    box->setMinimumWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")));
    auto* label = new QLabel(QString::fromLatin1(caption), DadesGroup);
    label->setBuddy(box);
    const int row = at / kBoxesPerRow;
    const int column = 2 * (at % kBoxesPerRow);
    boxes.addWidget(label, row, column);
    boxes.addWidget(box, row, column + 1);
    return box;
}

void TKv10Datalogger::BuildDataGroup(QBoxLayout& layout) {
    DadesGroup = new QGroupBox(this);
    DadesGroup->setObjectName(QStringLiteral("DadesGroup"));
    auto* boxes = new QGridLayout(DadesGroup);
    // Eight boxes, numbered 0 to 7, fill two rows of four.
    Time = AddDataBox(*boxes, "Time", "Time", 0);
    Date = AddDataBox(*boxes, "Date", "Date", 1);
    AudioFrequency = AddDataBox(*boxes, "AudioFrequency", "Audio Frequency", 2);
    AudioCarrier = AddDataBox(*boxes, "AudioCarrier", "Audio Carrier", 3);
    ChannelPlanName = AddDataBox(*boxes, "ChannelPlanName", "Channel Plan", 4);
    ChannelPlanNumber = AddDataBox(*boxes, "ChannelPlanNumber", "Channel Number", 5);
    Units = AddDataBox(*boxes, "Units", "Units", 6);
    Threshold = AddDataBox(*boxes, "Threshold", "Threshold", 7);
    layout.addWidget(DadesGroup);
}

void TKv10Datalogger::BuildPages(QBoxLayout& layout) {
    Pages = new QTabWidget(this);
    LoggerKv10 = MakeLoggerGrid(Pages);
    Pages->addTab(LoggerKv10, QStringLiteral("Measurements"));
    ChartPage = new QWidget(Pages);
    // ShowChart adds each new chart to this layout, so the page must have one before the first
    // load.
    new QVBoxLayout(ChartPage);
    Pages->addTab(ChartPage, QStringLiteral("Chart"));
    layout.addWidget(Pages, 1);
}

void TKv10Datalogger::BuildStatusLine(QBoxLayout& layout) {
    const StatusPanel status = MakeStatusPanel(this, QStringLiteral("Missatge"));
    Panel1 = status.panel;
    Missatge = status.line;
    layout.addWidget(Panel1);
}

void TKv10Datalogger::BuildMenu() {
    MainMenu1 = new QMenuBar(this);
    File1 = MainMenu1->addMenu(QStringLiteral("&File"));
    // Adds a File menu action with optional shortcuts and connects it to the given handler.
    const auto item = [this](const char* caption, void (TKv10Datalogger::*handler)(),
                             const QList<QKeySequence>& keys = {}) {
        QAction* action = File1->addAction(QString::fromLatin1(caption));
        action->setShortcuts(keys);
        connect(action, &QAction::triggered, this, handler);
        return action;
    };
    Save1 =
        item("&Save", &TKv10Datalogger::Save1Click, QKeySequence::keyBindings(QKeySequence::Save));
    // Ctrl+Shift+S is set explicitly as Save As's shortcut.
    SaveAs1 = item("Save &As..", &TKv10Datalogger::SaveAs1Click,
                   {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)});
    FontSize1 = item("&Font Size", &TKv10Datalogger::FontSize1Click);
    Print1 = item("&Print", &TKv10Datalogger::Print1Click,
                  QKeySequence::keyBindings(QKeySequence::Print));
    PrintSetup1 = item("Print Set&up", &TKv10Datalogger::PrintSetup1Click);
    File1->addSeparator();
    ExportCsv1 = item("Export &CSV...", &TKv10Datalogger::ExportCsv1Click);
    ExportPdf1 = item("Export P&DF...", &TKv10Datalogger::ExportPdf1Click);
    ExportChart1 = item("Export C&hart...", &TKv10Datalogger::ExportChart1Click);
    File1->addSeparator();
    // Exit shares the close keys the index window uses.
    Exit1 = item("E&xit", &TKv10Datalogger::Exit1Click, CloseKeys());
}

void TKv10Datalogger::SetLoggerFile(const QString& path) {
    loggerPath_ = path;
    // A new file must not be read as a block of the previous one.
    block_.reset();
    hasFile_ = true;
}

// Shows the window without loading; the path is kept but the timer is never started.
void TKv10Datalogger::SetLoggerFile() {
    hasFile_ = false;
}

void TKv10Datalogger::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Coming back from the taskbar is no new showing: reading the file again would throw away
    // the location being typed.
    if (!event->spontaneous()) {
        FormShow();
    }
}

void TKv10Datalogger::FormShow() {
    if (hasFile_) {
        Timer1->start();
    }
}

void TKv10Datalogger::Timer1Timer() {
    if (!hasFile_) {
        return;
    }
    // Stopping here covers a start from a second showing before the timeout.
    Timer1->stop();
    // Replaced with the logger number's title when a logger is chosen from a multiple-logger file.
    setWindowTitle(loggerPath_);
    const int result = LoadLogger();
    if (result != 0) {
        // kNothingChosen closes silently; any other failure is reported first, then the window
        // closes.
        if (result != kNothingChosen) {
            ShowError(result);
        }
        close();
        return;
    }
    ShowLogger();
    // A file in a temporary folder is not listed among recent files, since a later receive writes
    // over it.
    if (!IsInTemporaryFolder(loggerPath_)) {
        AddRecentFile(FileKind::Logger, loggerPath_);
    }
}

int TKv10Datalogger::LoadLogger() {
    // Cleared before reading so a whole-file read is never treated as a block.
    block_.reset();
    const int result = ReadLoggerFile(loggerPath_, contents_);
    // Only the multiple-logger result leads to a choice; every other result, 0 included, is
    // returned as read.
    return result == err::kMultiloggerFile ? ChooseLoggerOfFile() : result;
}

int TKv10Datalogger::ChooseLoggerOfFile() {
    std::vector<LoggerInFile> loggers;
    const int read = ReadEveryLogger(loggerPath_, loggers);
    if (read != 0) {
        return read;
    }
    // A file holding a single logger is taken without asking.
    const std::optional<std::size_t> chosen =
        loggers.size() == 1 ? 0 : ChooseLogger(this, loggerPath_, loggers, showModally_);
    if (!chosen) {
        return kNothingChosen;
    }
    LoggerInFile& logger = loggers[*chosen];
    // With block_ set, saving and exporting use only this logger's part of the file.
    block_ = logger.block;
    contents_ = std::move(logger.contents);
    setWindowTitle(QStringLiteral("%1 - DATALOGGER %2")
                       .arg(loggerPath_, Latin1Text(contents_.header.loggerNumber)));
    return 0;
}

void TKv10Datalogger::ShowLogger() {
    const LoggerHeaderValues& header = contents_.header;
    LoggerNumber->setText(Latin1Text(header.loggerNumber));
    Location->setText(Latin1Text(header.location));
    // Taken from the box rather than the file, so a location cut to the maximum length does not
    // count as changed.
    savedLocation_ = Location->text();
    Time->setText(Latin1Text(header.time));
    Date->setText(Latin1Text(header.date));
    AudioFrequency->setText(Latin1Text(header.audioFrequency));
    AudioCarrier->setText(Latin1Text(header.audioCarrier));
    ChannelPlanName->setText(Latin1Text(header.channelPlanName));
    ChannelPlanNumber->setText(Latin1Text(header.channelPlanNumber));
    Units->setText(Latin1Text(header.units));
    Threshold->setText(Latin1Text(header.threshold));
    ShowLoggerRows(*LoggerKv10, contents_.rows);
    ShowChart();
}

void TKv10Datalogger::ShowChart() {
    // The chart is rebuilt from contents_ each time; the first call deletes a null pointer.
    delete chartView_;
    chartView_ = MakeLoggerChartView(contents_, ChartPage);
    ChartPage->layout()->addWidget(chartView_);
}

void TKv10Datalogger::SetStatus(const std::string& text) {
    Missatge->setText(QString::fromStdString(text));
}

// A number that is not a whole number (a hand-made file) is logger 0.
int TKv10Datalogger::ShownLoggerNumber() const {
    return WholeNumber(LoggerNumber->text().toLatin1().toStdString());
}

std::string TKv10Datalogger::TypedLocation() const {
    // The typed location is written to files as Latin-1 bytes.
    return Location->text().toLatin1().toStdString();
}

bool TKv10Datalogger::LocationChanged() const {
    return Location->text() != savedLocation_;
}

// A fresh receive lands in the temporary folder, where the next receive writes over it.
bool TKv10Datalogger::IsInTemporaryFolder(const QString& path) const {
    // Canonical paths compare the folders with links resolved; a folder that does not exist gives
    // an empty path that matches no root.
    const QString folder = QFileInfo(path).absoluteDir().canonicalPath();
    for (const QString& temporary : {WorkPath(dirs_, kTempWork), dirs_.tempDir}) {
        const QString root = QDir(temporary).canonicalPath();
        if (!temporary.isEmpty() && !root.isEmpty() &&
            (folder == root || folder.startsWith(root + QLatin1Char('/')))) {
            return true;
        }
    }
    return false;
}

void TKv10Datalogger::reject() {
    // Asks before closing only when the typed location differs from the last loaded or saved one.
    if (LocationChanged()) {
        const std::string question = "The location of logger " +
                                     LoggerNumber->text().toStdString() +
                                     " has not been saved. Save changes?";
        switch (UserPrompts().AskSaveChanges("Datalogger", question)) {
            case Answer::Yes:
                // A failed save keeps the window open; so does Cancel.
                if (!Save()) {
                    return;
                }
                break;
            case Answer::No:
                break;
            case Answer::Cancel:
                return;
        }
    }
    QDialog::reject();
}

void TKv10Datalogger::Save1Click() {
    Save();
}

void TKv10Datalogger::SaveAs1Click() {
    SaveAs();
}

bool TKv10Datalogger::Save() {
    // A received logger is kept where the technician chooses, never only in the temporary
    // folder a later receive writes over.
    return IsInTemporaryFolder(loggerPath_) ? SaveAs() : SaveInPlace();
}

bool TKv10Datalogger::SaveInPlace() {
    // With no chosen block kEveryLogger is passed; otherwise only the chosen block's location is
    // rewritten.
    const bool saved =
        CopyWithLocation(loggerPath_, loggerPath_, TypedLocation(), block_.value_or(kEveryLogger));
    if (!saved) {
        // A location that did not reach the file is reported: the technician must not walk
        // away believing it was saved.
        ShowError(err::kUnableToSaveFile);
        return false;
    }
    Saved();
    return true;
}

void TKv10Datalogger::Saved() {
    // After this LocationChanged is false, and contents_ carries the saved location for the chart
    // rebuilt next.
    savedLocation_ = Location->text();
    contents_.header.location = TypedLocation();
    ShowChart();
    AddRecentFile(FileKind::Logger, loggerPath_);
    SetStatus(SavedText(loggerPath_));
}

QString TKv10Datalogger::ProposedSavePath() const {
    // A whole file outside the temporary folders proposes its own path; a chosen logger or a fresh
    // receive proposes a name from its number, date and location in the loggers folder.
    if (!block_ && !IsInTemporaryFolder(loggerPath_)) {
        return loggerPath_;
    }
    return JoinPath(LoggersFolder(dirs_), OwnFileName());
}

QString TKv10Datalogger::OwnFileName() const {
    return ProposedLoggerFileName(ShownLoggerNumber(), contents_.header.date, TypedLocation());
}

bool TKv10Datalogger::SaveAs() {
    // The loggers folder is created so the proposed folder exists when the dialog opens.
    QDir().mkpath(LoggersFolder(dirs_));
    const QString proposed = ProposedSavePath();
    const std::optional<QString> chosen =
        ChooseFileToSave({.title = QStringLiteral("Save a Logger File"),
                          .directory = QFileInfo(proposed).absolutePath(),
                          .fileName = proposed,
                          .filter = QStringLiteral("Data Files (*.log)"),
                          .defaultSuffix = QStringLiteral("log"),
                          .kind = FileKind::Logger});
    // An empty choice counts as cancelling.
    if (!chosen || chosen->isEmpty()) {
        return false;
    }
    // Choosing the shown file itself, in any spelling, saves in place as Save does.
    if (IsSameFile(*chosen, loggerPath_)) {
        return SaveInPlace();
    }
    if (!WriteShownLogger(*chosen)) {
        ShowError(err::kUnableToSaveFile);
        return false;
    }
    // The view goes on with the file it saved: its next Save is that file.
    loggerPath_ = *chosen;
    // The saved file is treated as a whole file from now on, so block_ is cleared.
    block_.reset();
    setWindowTitle(WindowTitle(0, loggerPath_));
    Saved();
    return true;
}

bool TKv10Datalogger::WriteShownLogger(const QString& path) const {
    // Neither branch changes the file being shown; both write to path with the typed location.
    return block_ ? ExtractLogger(loggerPath_, *block_, path, TypedLocation())
                  : CopyWithLocation(loggerPath_, path, TypedLocation());
}

std::optional<int> TKv10Datalogger::WithShownCopy(
    const std::function<int(const QString&)>& use) const {
    // The scratch copy holds the typed location, so prints and exports show it without saving it.
    CreateWorkPath(dirs_, kTempWork);
    const QString scratch = FreeTempFileName(dirs_, kScratchCopy);
    if (!WriteShownLogger(scratch)) {
        // The error depends on whether the shown file still exists.
        ShowError(FileExists(loggerPath_) ? err::kUnableToSaveFile : err::kUnableToOpenFile);
        return std::nullopt;
    }
    const int result = use(scratch);
    // The scratch file is deleted whatever use returned; a failed write returns no value instead.
    DeleteFile(scratch);
    return result;
}

void TKv10Datalogger::Print1Click() {
    const int number = ShownLoggerNumber();
    // A print file or a printer that failed has been said already.
    if (WithShownCopy([this, number](const QString& copy) {
            return PrintLoggerFile(number, copy, dirs_);
        }) == 0) {
        SetStatus(LoggersPrintedText(1));
    }
}

void TKv10Datalogger::PrintSetup1Click() {
    ShowPrintSetup(this, showModally_);
}

void TKv10Datalogger::FontSize1Click() {
    ShowFontSizeDialog(this, showModally_);
}

void TKv10Datalogger::Exit1Click() {
    close();
}

std::optional<QString> TKv10Datalogger::ChooseExportFile(FileKind kind, const QString& title,
                                                         const QString& filter,
                                                         const QString& suffix) const {
    std::optional<QString> chosen = ChooseFileToSave({.title = title,
                                                      .directory = dirs_.startDir,
                                                      .fileName = ExportBaseName() + '.' + suffix,
                                                      .filter = filter,
                                                      .defaultSuffix = suffix,
                                                      .kind = kind});
    // An empty choice is treated like cancelling.
    if (chosen && chosen->isEmpty()) {
        return std::nullopt;
    }
    return chosen;
}

// A logger of a multiple-logger file is exported on its own, under a name of its own.
QString TKv10Datalogger::ExportBaseName() const {
    // completeBaseName drops only the last suffix: "x.y.log" gives "x.y".
    return QFileInfo(block_ ? OwnFileName() : loggerPath_).completeBaseName();
}

void TKv10Datalogger::Exported(int result, const QString& path) {
    if (result == 0) {
        SetStatus(ExportedText(path));
    } else {
        ShowError(result);
    }
}

void TKv10Datalogger::ExportCsv1Click() {
    const std::optional<QString> chosen =
        ChooseExportFile(FileKind::Csv, QStringLiteral("Export CSV"),
                         QStringLiteral("CSV files (*.csv)"), QStringLiteral("csv"));
    if (!chosen) {
        return;
    }
    // When the scratch copy fails no result is reported, since WithShownCopy has shown the error.
    if (const std::optional<int> result = WithShownCopy(
            [&chosen](const QString& copy) { return ExportLoggerCsv(copy, *chosen); })) {
        Exported(*result, *chosen);
    }
}

void TKv10Datalogger::ExportPdf1Click() {
    const std::optional<QString> chosen =
        ChooseExportFile(FileKind::Pdf, QStringLiteral("Export PDF"),
                         QStringLiteral("PDF files (*.pdf)"), QStringLiteral("pdf"));
    if (!chosen) {
        return;
    }
    // The PDF's title is the file's name, and the simulated flag comes from the current settings.
    const PdfReport report{.title = QFileInfo(loggerPath_).fileName(),
                           .simulated = CurrentSettings().simulated};
    if (const std::optional<int> result =
            WithShownCopy([this, &chosen, &report](const QString& copy) {
                return ExportLoggerPdf(copy, *chosen, dirs_, report);
            })) {
        Exported(*result, *chosen);
    }
}

void TKv10Datalogger::ExportChart1Click() {
    const std::optional<QString> chosen =
        ChooseExportFile(FileKind::Picture, QStringLiteral("Export Chart"),
                         QStringLiteral("PNG pictures (*.png)"), QStringLiteral("png"));
    if (!chosen) {
        return;
    }
    // The chart is made from a copy carrying the typed location, so contents_ and the shown chart
    // stay as saved.
    LoggerContents shown = contents_;
    shown.header.location = TypedLocation();
    Exported(ExportChartPng(shown, *chosen) ? 0 : err::kUnableToSaveFile, *chosen);
}

}  // namespace korvex
