#pragma once

#include <QString>
#include <functional>

#include "transfer/ui/instrument_window.h"

class QCheckBox;
class QFrame;
class QLabel;
class QListWidget;
class QPushButton;

namespace korvex {

// The "Upgrade Files" window: the upgrade files of the firmware folder listed by version, and
// the upgrade of the instrument with the chosen one (the loader first when only the boot
// program runs).
//
// The handlers are public so that tests drive the window the way its controls do.
class TUpGradeFiles : public InstrumentWindow {
    Q_OBJECT

  public:
    // Sets or clears the main window's connection lock: while set, connection attempts do
    // nothing, so none talks to an instrument left in its boot program or loader.
    using ConnectLockSetter = std::function<void(bool locked)>;

    TUpGradeFiles(Instrument& instrument, WorkDirectories dirs, ConnectLockSetter setConnectLock,
                  QWidget* parent = nullptr);

    // How the window shows its transfer windows.
    void SetShowModally(ShowModally show) { showModally_ = std::move(show); }

    // Lists the upgrade files of the firmware folder, the last one selected, the version the
    // instrument runs marked; true when there is at least one. The list and the Upgrade button
    // are usable only then.
    bool FillVersionList();

    // Handlers.
    void FormShow() override;
    void LlistatVersionsDblClick();
    void EnviarClick();

    QLabel* Label2 = nullptr;
    QListWidget* LlistatVersions = nullptr;
    QPushButton* Enviar = nullptr;
    QFrame* Panel1 = nullptr;
    QLabel* Note = nullptr;
    QListWidget* LlistatFitxers = nullptr;
    QCheckBox* DelChannels = nullptr;
    QLabel* Label1 = nullptr;
    QFrame* Bevel1 = nullptr;

  private:
    void BuildControls();
    void SetNote(const QString& text);
    // Asks the attached instrument which version it runs and marks it in the list.
    void ReadInstalledVersion();
    void MarkInstalledVersion();

    // The upgrade with the selected file, once the technician agreed; the clock and "*PW2" are
    // the Upgrade button's. False when nothing was started.
    bool RunUpgrade();
    bool ConfirmUpgrade(const QString& fileName);
    int CheckDeviceState();
    // Kind 120 when only the boot program runs; false when it failed (and was said).
    bool SendLoaderFirst(const QString& path);
    // Whether the chosen name is an upgrade file's; says why not, and stops the upgrade.
    bool CheckExtension(const QString& fileName);
    // True when the firmware was installed.
    bool SendFirmware(const QString& path);
    // Ends the upgrade: the Upgrade button back when there is a file to send, the lock as
    // given.
    void EndUpgrade(bool lockConnections);

    ConnectLockSetter setConnectLock_;
    QString installedVersion_;  // the main program's version as identified; empty if unknown
};

}  // namespace korvex
