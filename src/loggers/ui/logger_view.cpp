#include "loggers/ui/logger_view.h"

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
#include "base/prompts.h"
#include "base/show_error.h"
#include "loggers/csv_export.h"
#include "loggers/logger_file.h"
#include "loggers/logger_saving.h"
#include "loggers/ui/font_size_dialog.h"
#include "loggers/ui/logger_chart.h"
#include "loggers/ui/logger_grid.h"
#include "loggers/ui/pdf_export.h"
#include "loggers/ui/text_printing.h"

namespace korvex {
namespace {

constexpr int kLoadDelayMs = 250;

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
    BuildMenu();
    layout->setMenuBar(MainMenu1);
    BuildTopRow(*layout);
    BuildDataGroup(*layout);
    BuildPages(*layout);
    Timer1 = new QTimer(this);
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

QLineEdit* TKv10Datalogger::AddDataBox(QGridLayout& boxes, const char* name, const char* caption,
                                       int at) {
    constexpr int kBoxesPerRow = 4;
    QLineEdit* box = ReadOnlyBox(name, DadesGroup);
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
    new QVBoxLayout(ChartPage);
    Pages->addTab(ChartPage, QStringLiteral("Chart"));
    layout.addWidget(Pages, 1);
}

void TKv10Datalogger::BuildMenu() {
    MainMenu1 = new QMenuBar(this);
    File1 = MainMenu1->addMenu(QStringLiteral("File"));
    const auto item = [this](const char* caption, void (TKv10Datalogger::*handler)()) {
        QAction* action = File1->addAction(QString::fromLatin1(caption));
        connect(action, &QAction::triggered, this, handler);
        return action;
    };
    Save1 = item("Save", &TKv10Datalogger::Save1Click);
    SaveAs1 = item("Save As..", &TKv10Datalogger::SaveAs1Click);
    FontSize1 = item("Font Size", &TKv10Datalogger::FontSize1Click);
    Print1 = item("Print", &TKv10Datalogger::Print1Click);
    PrintSetup1 = item("Print Setup", &TKv10Datalogger::PrintSetup1Click);
    File1->addSeparator();
    ExportCsv1 = item("Export CSV...", &TKv10Datalogger::ExportCsv1Click);
    ExportPdf1 = item("Export PDF...", &TKv10Datalogger::ExportPdf1Click);
    ExportChart1 = item("Export Chart...", &TKv10Datalogger::ExportChart1Click);
    File1->addSeparator();
    Exit1 = item("Exit", &TKv10Datalogger::Exit1Click);
}

void TKv10Datalogger::SetLoggerFile(const QString& path) {
    loggerPath_ = path;
    hasFile_ = true;
}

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
    Timer1->stop();
    setWindowTitle(loggerPath_);
    const int result = ReadLoggerFile(loggerPath_, contents_);
    if (result == err::kMultiloggerFile) {
        close();
        ShowError(result);
        return;
    }
    if (result != 0) {
        ShowError(result);
        close();
        return;
    }
    ShowLogger();
}

void TKv10Datalogger::ShowLogger() {
    const LoggerHeaderValues& header = contents_.header;
    LoggerNumber->setText(Latin1Text(header.loggerNumber));
    Location->setText(Latin1Text(header.location));
    Time->setText(Latin1Text(header.time));
    Date->setText(Latin1Text(header.date));
    AudioFrequency->setText(Latin1Text(header.audioFrequency));
    AudioCarrier->setText(Latin1Text(header.audioCarrier));
    ChannelPlanName->setText(Latin1Text(header.channelPlanName));
    ChannelPlanNumber->setText(Latin1Text(header.channelPlanNumber));
    Units->setText(Latin1Text(header.units));
    Threshold->setText(Latin1Text(header.threshold));
    ShowLoggerRows(*LoggerKv10, contents_.rows);
    delete chartView_;
    chartView_ = MakeLoggerChartView(contents_, ChartPage);
    ChartPage->layout()->addWidget(chartView_);
}

// A location that did not reach the file is reported: the technician must not walk away
// believing it was saved.
bool TKv10Datalogger::SaveLocationTo(const QString& path) {
    if (CopyWithLocation(loggerPath_, path, Location->text().toLatin1().toStdString())) {
        return true;
    }
    ShowError(err::kUnableToSaveFile);
    return false;
}

void TKv10Datalogger::Save1Click() {
    SaveLocationTo(loggerPath_);
}

void TKv10Datalogger::SaveAs1Click() {
    CreateWorkPath(dirs_, kTempWork);
    const std::optional<QString> chosen =
        ChooseFileToSave({.title = QStringLiteral("Save a Logger File"),
                          .directory = WorkPath(dirs_, kTempWork),
                          .fileName = {},
                          .filter = QStringLiteral("Data Files (*.log)"),
                          .defaultSuffix = QStringLiteral("log"),
                          .kind = FileKind::Logger});
    if (!chosen || chosen->isEmpty()) {
        return;
    }
    if (IsSameFile(*chosen, loggerPath_)) {
        Save1Click();
    } else if (SaveLocationTo(*chosen)) {
        setWindowTitle(WindowTitle(0, *chosen));
    }
}

void TKv10Datalogger::Print1Click() {
    PrintLoggerFile(WholeNumber(LoggerNumber->text().toLatin1().toStdString()), loggerPath_, dirs_);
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
    std::optional<QString> chosen =
        ChooseFileToSave({.title = title,
                          .directory = dirs_.startDir,
                          .fileName = QFileInfo(loggerPath_).completeBaseName() + '.' + suffix,
                          .filter = filter,
                          .defaultSuffix = suffix,
                          .kind = kind});
    if (chosen && chosen->isEmpty()) {
        return std::nullopt;
    }
    return chosen;
}

void TKv10Datalogger::ExportCsv1Click() {
    const std::optional<QString> chosen =
        ChooseExportFile(FileKind::Csv, QStringLiteral("Export CSV"),
                         QStringLiteral("CSV files (*.csv)"), QStringLiteral("csv"));
    if (chosen) {
        ShowError(ExportLoggerCsv(loggerPath_, *chosen));
    }
}

void TKv10Datalogger::ExportPdf1Click() {
    const std::optional<QString> chosen =
        ChooseExportFile(FileKind::Pdf, QStringLiteral("Export PDF"),
                         QStringLiteral("PDF files (*.pdf)"), QStringLiteral("pdf"));
    if (chosen) {
        ShowError(ExportLoggerPdf(loggerPath_, *chosen, dirs_));
    }
}

void TKv10Datalogger::ExportChart1Click() {
    const std::optional<QString> chosen =
        ChooseExportFile(FileKind::Picture, QStringLiteral("Export Chart"),
                         QStringLiteral("PNG pictures (*.png)"), QStringLiteral("png"));
    if (chosen && !ExportChartPng(contents_, *chosen)) {
        ShowError(err::kUnableToSaveFile);
    }
}

}  // namespace korvex
