#pragma once

#include <QDialog>
#include <QString>
#include <functional>
#include <optional>
#include <string>

#include "base/settings.h"
#include "loggers/logger_reading.h"
#include "transfer/ui/run_transfer_window.h"

class QAction;
class QBoxLayout;
class QFrame;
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
// CSV, PDF and chart exports. Loads its file 250 ms after it is shown; of a multiple-logger
// file, the logger the technician chooses. Prints and exports show what the view shows, the
// typed location included; closing with a location that was not saved asks first.
// The handlers are public so that tests drive the window the way its controls do.
class TKv10Datalogger : public QDialog {
    Q_OBJECT

  public:
    explicit TKv10Datalogger(WorkDirectories dirs, QWidget* parent = nullptr);

    // Before showing: the file to show, or none.
    void SetLoggerFile(const QString& path);
    void SetLoggerFile();

    // How the window shows the Font Size, Print Setup and logger choice dialogs.
    void SetShowModally(ShowModally show) { showModally_ = std::move(show); }

    // The file the window shows and saves: the one it was given, then the one Save As wrote.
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

    QFrame* Panel1;
    QLabel* Missatge;  // the status line

    // Escape, the close box, Exit: a location typed and not saved is saved, dropped, or the
    // view stays open, as the technician answers.
    void reject() override;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void BuildTopRow(QBoxLayout& layout);
    void BuildDataGroup(QBoxLayout& layout);
    void BuildPages(QBoxLayout& layout);
    void BuildMenu();
    QLineEdit* AddDataBox(QGridLayout& boxes, const char* name, const char* caption, int at);
    void BuildStatusLine(QBoxLayout& layout);
    // Reads the file, or the logger chosen of a multiple-logger file: 0, an error code, or
    // kNothingChosen.
    int LoadLogger();
    int ChooseLoggerOfFile();
    void ShowLogger();
    void ShowChart();
    void SetStatus(const std::string& text);

    int ShownLoggerNumber() const;
    std::string TypedLocation() const;
    bool LocationChanged() const;
    bool IsInTemporaryFolder(const QString& path) const;
    // Save of the file the view works on; Save As of a fresh receive or of a logger of a
    // multiple-logger file. True when the location reached a file.
    bool Save();
    bool SaveAs();
    bool SaveInPlace();
    // The location reached the file the view works on.
    void Saved();
    // Writes what the view shows into `path`: the file with the typed location, or the
    // chosen logger of a multiple-logger file as a file of its own.
    bool WriteShownLogger(const QString& path) const;
    // The Save As dialog's proposal: a received logger's own name in the loggers folder, else
    // the file itself.
    QString ProposedSavePath() const;
    // "logger-07-2026-12-24-roof-a.log": the logger's own name, as a file of its own.
    QString OwnFileName() const;
    QString ExportBaseName() const;

    // Runs `use` on a scratch copy of what the view shows, removed afterwards: prints and
    // exports carry the typed location, saved or not. Its result; none when the copy could
    // not be made (said already).
    std::optional<int> WithShownCopy(const std::function<int(const QString&)>& use) const;
    std::optional<QString> ChooseExportFile(FileKind kind, const QString& title,
                                            const QString& filter, const QString& suffix) const;
    void Exported(int result, const QString& path);

    WorkDirectories dirs_;
    ShowModally showModally_ = ExecModally;
    QString loggerPath_;
    // The logger of a multiple-logger file the view shows (LoggerInFile::block).
    std::optional<int> block_;
    bool hasFile_ = false;
    QWidget* chartView_ = nullptr;
    LoggerContents contents_;
    QString savedLocation_;  // the location as the file holds it
};

}  // namespace korvex
