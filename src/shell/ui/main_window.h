#pragma once

#include <QMainWindow>
#include <QPointer>
#include <QStringList>
#include <optional>
#include <string>

#include "base/settings.h"
#include "link/identification.h"
#include "link/instrument.h"
#include "transfer/ui/run_transfer_window.h"

class QAction;
class QFrame;
class QLabel;
class QMenu;
class QMenuBar;
class QStatusBar;
class QToolButton;

namespace korvex {

class InstrumentWindow;
class TUpGradeFiles;

// The hub of the program: the identity of the attached instrument, the speed buttons and the
// menus that open every other window.
class TMainWindow : public QMainWindow {
    Q_OBJECT

  public:
    explicit TMainWindow(Instrument& instrument, QWidget* parent = nullptr);

    // Start-up: settings from `programDir` and the start directory (with "--simulate" among
    // `arguments`, from the demo workspace), the window shown maximised, the first connection
    // attempt once it has painted, the application icon.
    void FormCreate(const QString& programDir, const QStringList& arguments = {});
    void FormResize();
    // The connection attempt: finds the instrument and fills the four identity labels. False
    // when it ran and found no instrument.
    bool Connect();
    // "Proceed" on the restart prompt: the connection attempt, and when it finds no instrument
    // the status bar says so.
    void ConnectAfterRestart();
    void SpeedButton1Click();
    // Right button anywhere on the window: the quick menu at the pointer.
    void MenuFlotant(Qt::MouseButton button, const QPoint& globalPosition);
    // The group editor, modal over the main window.
    void BotoChannelPlanClick();
    // The "Datalogger Index" window, modal over the main window.
    void BotoLoggersClick();
    // The upgrade window, modal over the main window, when the firmware folder holds upgrade
    // files; otherwise -99.
    void UpGradeFirmware1Click();
    void Add1Click();
    // A saved logger file in the logger view, modal over the main window.
    void OpenLoggerFile1Click();
    void SetTimeClick();
    void About1Click();
    void Model2Click();
    void GeneralSettings1Click();

    // A file the technician named (a recent file, a file dropped on the window) opened where it
    // belongs by its extension: a plan in the plan editor, a group in the group editor, a
    // logger in the logger view; an upgrade file is added to the firmware folder.
    void OpenFile(const QString& path);
    void OpenPlanFile(const QString& path);
    void OpenGroupFile(const QString& path);
    void OpenLoggerFile(const QString& path);
    // "Add Upgrade File" with the file chosen: copied into the firmware folder.
    void AddUpgradeFile(const QString& path);
    // An entry of "Recent Files": a file that is gone is said and taken off the list.
    void OpenRecentFile(FileKind kind, const QString& path);

    // A later start of the program asks for the window: it comes to the front.
    void BringToFront();

    // How the upgrade and datalogger windows are shown: exec() in the program; tests act as
    // the user would.
    void SetShowModally(ShowModally show) { showModally_ = std::move(show); }

    // Says in the title and the status bar that the instrument is the simulated one, so a
    // demonstration is never taken for a real instrument.
    void SetSimulatedInstrument(bool simulated);

    // While set, connection attempts do nothing (an upgrade is talking to the loader).
    void SetConnectLock(bool locked) { connectLock_ = locked; }
    bool ConnectLock() const { return connectLock_; }

    QFrame* Panel1;
    QToolButton* SpeedButton1;
    QToolButton* BotoChannelPlan;
    QToolButton* BotoLoggers;
    QToolButton* BotoUpdate;
    QLabel* NomModel;
    QLabel* MMOD;
    QLabel* PxVersion;
    QLabel* PXV;
    QLabel* SNumber;
    QLabel* SN;
    QLabel* IOVersion;
    QLabel* IOV;
    QLabel* Image1;
    QStatusBar* StatusBar;
    QLabel* SimulatedLabel;

    QMenuBar* MenuPrincipal;
    QMenu* Model1;
    QAction* Model3;
    QAction* GeneralSettings1;
    QMenu* RecentFiles1;
    QAction* Exit3;
    QAction* Config1;
    QMenu* Datalogger1;
    QAction* OpenLoggerFile1;
    QAction* ReceiveLogger1;
    QMenu* UpGradeFiles1;
    QAction* Add1;
    QAction* UpGradeFirmware1;
    QAction* N1;
    QAction* SetTime;
    QAction* About1;

    QMenu* MenuRapid;
    QAction* Model2;
    QAction* ChannelPlan2;
    QAction* DataloggerFile1;
    QAction* DataloggerIndex1;
    QAction* UpGradeDevice1;
    QAction* Exit2;

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    void BuildPanel(QWidget* client);
    void BuildMainMenu();
    void BuildQuickMenu();
    void FillRecentFiles();
    void ShowOutcome(const std::string& text);
    // The group editor, opening `groupFile` once shown when one is given.
    void RunGroupEditor(const QString& groupFile);
    // The window's work may change what the instrument runs: the identity is read again then.
    void ReadIdentityAfterChanges(InstrumentWindow& window);
    void ArrangeIdentityColumns();
    void ShowIdentity(const std::optional<InstrumentIdentity>& identity);
    void LoadApplicationIcon();

    Instrument& instrument_;
    ShowModally showModally_ = ExecModally;
    // The upgrade window while it is open, so an added upgrade file shows in its list.
    QPointer<TUpGradeFiles> upgradeWindow_;
    bool connectLock_ = false;
    int connectAttempts_ = 0;  // attempts started so far
    int runningAttempts_ = 0;  // attempts under way (a restart prompt may nest one)
};

}  // namespace korvex
