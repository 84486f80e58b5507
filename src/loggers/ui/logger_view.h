#pragma once

#include <QDialog>
#include <QString>
#include <optional>

#include "base/settings.h"
#include "loggers/logger_reading.h"
#include "transfer/ui/run_transfer_window.h"

class QAction;
class QBoxLayout;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QTimer;

namespace korvex {

// The logger view "TKv10Datalogger": one logger file's header values and measurement grid,
// with Save (the typed location), Save As, Print, Print Setup, Font Size, a chart, and the
// CSV, PDF and chart exports. Loads its file 250 ms after it is shown.
// The handlers are public so that tests drive the window the way its controls do.
class TKv10Datalogger : public QDialog {
    Q_OBJECT

  public:
    explicit TKv10Datalogger(WorkDirectories dirs, QWidget* parent = nullptr);

    // Before showing: the file to show, or none.
    void SetLoggerFile(const QString& path);
    void SetLoggerFile();

    // How the window shows the Font Size and Print Setup dialogs.
    void SetShowModally(ShowModally show) { showModally_ = std::move(show); }

    // The file the window shows and saves; Save As never changes it.
    const QString& LoggerPath() const { return loggerPath_; }
    int LoggerType() const { return contents_.header.loggerType; }

    // Handlers.
    void FormShow();
    void Timer1Timer();
    void Save1Click();
    void SaveAs1Click();
    void Print1Click();
    void ImprimirClick() { Print1Click(); }
    void PrintSetup1Click();
    void FontSize1Click();
    void Exit1Click();
    void ExportCsv1Click();
    void ExportPdf1Click();
    void ExportChart1Click();

    QLabel* Label1;
    QLineEdit* LoggerNumber;
    QLabel* Label2;
    QLineEdit* Location;
    QPushButton* Imprimir;
    QGroupBox* DadesGroup;
    QLineEdit* Time;
    QLineEdit* Date;
    QLineEdit* AudioFrequency;
    QLineEdit* AudioCarrier;
    QLineEdit* ChannelPlanName;
    QLineEdit* ChannelPlanNumber;
    QLineEdit* Units;
    QLineEdit* Threshold;
    QTabWidget* Pages;
    QTableWidget* LoggerKv10;
    QWidget* ChartPage;  // holds the chart once the file is loaded
    QMenuBar* MainMenu1;
    QMenu* File1;
    QAction* Save1;
    QAction* SaveAs1;
    QAction* FontSize1;
    QAction* Print1;
    QAction* PrintSetup1;
    QAction* ExportCsv1;
    QAction* ExportPdf1;
    QAction* ExportChart1;
    QAction* Exit1;
    QTimer* Timer1;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void BuildTopRow(QBoxLayout& layout);
    void BuildDataGroup(QBoxLayout& layout);
    void BuildPages(QBoxLayout& layout);
    void BuildMenu();
    QLineEdit* AddDataBox(QGridLayout& boxes, const char* name, const char* caption, int at);
    void ShowLogger();
    bool SaveLocationTo(const QString& path);
    std::optional<QString> ChooseExportFile(FileKind kind, const QString& title,
                                            const QString& filter, const QString& suffix) const;

    WorkDirectories dirs_;
    ShowModally showModally_ = ExecModally;
    QString loggerPath_;
    bool hasFile_ = false;
    QWidget* chartView_ = nullptr;
    LoggerContents contents_;
};

}  // namespace korvex
