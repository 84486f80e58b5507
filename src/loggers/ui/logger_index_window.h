#pragma once

#include <QString>
#include <string>

#include "transfer/ui/instrument_window.h"

class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;

namespace korvex {

class LoggerIndexGrid;

// The "Datalogger Index" window "TResumLogger": the instrument's 55 logger slots, and the
// receive of one logger (into the view), of all loggers, and of the loggers marked for printing.
// The handlers are public so that tests drive the window the way its controls do.
class TResumLogger : public InstrumentWindow {
    Q_OBJECT

  public:
    TResumLogger(Instrument& instrument, WorkDirectories dirs, QWidget* parent = nullptr);

    // What RunLoggerAction does.
    enum LoggerAction {
        kReceiveOneLogger = 0,
        kReceiveAllLoggers = 1,
        kPrintMarkedLoggers = 3,
        kReceiveIndex = 22,
    };

    // Fills the rows from a logger index file: the entries after its "[LOGGERS]" line, logger
    // 0 first, at most one per row; rows without an entry are left empty. True when at least
    // one row was filled; false (and nothing changed) when the file cannot be opened or holds
    // no entry.
    bool LoadLoggerIndex(const QString& path);
    // 0 busy: no button; 1 index loaded: all six; 3 no index: Receive Index, Print Setup and
    // Font Size.
    void SetIndexButtons(int mode);
    // Marks or unmarks a logger's row for printing; a row without a logger stays unmarked.
    void TogglePrintMark(int row);
    // Identifies the instrument and runs the action; -92 while it runs its boot program or
    // loader. Every failure has been shown when it returns.
    void RunLoggerAction(LoggerAction action);

    int LoggerCount() const { return loggerCount_; }
    int PrintCount() const { return printCount_; }

    // Handlers.
    void FormShow() override;
    void ReceiveIndexClick();
    void ReceiveAllClick();
    void PrintLoggersClick();
    void PrintSetupClick();
    void FontSizeCallClick();
    // Double-click: the print mark in column 5, the logger of the row anywhere else.
    void GraellaClick();

    QLabel* Label2 = nullptr;
    QPushButton* ReceiveIndex = nullptr;
    QPushButton* ReceiveAll = nullptr;
    QPushButton* PrintLoggers = nullptr;
    QPushButton* PrintSetup = nullptr;
    QPushButton* FontSizeCall = nullptr;
    QCheckBox* TipusFitxer = nullptr;
    QFrame* Panel1 = nullptr;
    QLabel* Missatge = nullptr;
    LoggerIndexGrid* Graella = nullptr;

  private:
    void BuildControls();
    QWidget* BuildButtons();
    void SetStatus(const QString& text);
    // Empties the rows and the counters: an index starts.
    void StartIndex();
    void FillRow(int row, const std::string& entry);

    // Identifies the instrument; says why not when it does not run its main program.
    bool MainProgramRuns();
    // The steps of RunLoggerAction once the main program answers, with the temporary work
    // folder; each returns the action's result, negative for a failure already shown.
    int RunMainProgramAction(LoggerAction action, const QString& folder);
    int ReceiveIndexFile(const QString& folder);
    int ReceiveOneLogger(const QString& folder, int logger);
    int ReceiveAllLoggerFiles(const QString& folder, int logger);
    // "Single File": every logger into a file of its own name in the loggers folder, then
    // shown in the view.
    int ReceiveAllIntoOneFile();
    // Each logger into its own file in the temporary folder.
    int ReceiveAllIntoOwnFiles(const QString& folder, int logger);
    void ShowLoggerView(const QString& path);
    // What the status line says when the action ends well.
    void SetOutcome(const std::string& text);
    int PrintMarkedLoggers(const QString& folder);
    // Receives (in the job's window) and prints one marked logger: 0, or the negative code
    // that stops the loop.
    int PrintMarkedLogger(TransferJob& job, const QString& folder, int logger);
    // One transfer window; 0 when the transfer succeeded, else its code (shown already).
    int RunTransfer(int kind, const QString& path, int value);
    // The logger of the current row: 0 while no row is current.
    int CurrentLogger() const;

    int loggerCount_ = 0;
    int printCount_ = 0;
    QString outcome_;
};

}  // namespace korvex
