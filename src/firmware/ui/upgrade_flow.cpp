// The upgrade the window runs: identification, the loader first for an instrument with only
// its boot program, then the upgrade transfer with the chosen file.
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "base/error_table.h"
#include "base/event_pump.h"
#include "base/file_utils.h"
#include "base/show_error.h"
#include "firmware/ui/upgrade_window.h"
#include "firmware/upgrade_files.h"
#include "firmware/upgrade_start.h"
#include "link/commands.h"
#include "link/identification.h"
#include "link/instrument.h"
#include "transfer/transfer_driver.h"
#include "transfer/transfer_kind.h"

namespace korvex {
namespace {

// The boot program needs this long to hand over to the loader it has just received.

}  // namespace

void TUpGradeFiles::LlistatVersionsDblClick() {
    RunUpgrade();
}

void TUpGradeFiles::EnviarClick() {
    RunUpgrade();
    // The link shows its own message when the instrument refuses either.
    instrument_.Commands().SetInstrumentClock();
    DelChannels->setChecked(false);
    instrument_.Commands().SendCommand(cmd::kPowerCommand);
}

void TUpGradeFiles::RunUpgrade() {
    const int row = LlistatVersions->currentRow();
    if (busy_ || row < 0 || row >= LlistatFitxers->count()) {
        return;
    }
    busy_ = true;
    const QString fileName = LlistatFitxers->item(row)->text();
    // The file the list shows, from the folder it was listed from.
    const QString path = JoinPath(dirs_.firmwareDir, fileName);
    const int state = StateAfterLoader(CheckDeviceState(), instrument_.Identify(),
                                       [&] { return SendLoaderFirst(path); });
    if (state == 0) {
        SetNote(QStringLiteral("Status : Ready"));
        EndUpgrade(true);
        return;
    }
    if (state != kLoaderProgram && state != kMainProgram) {
        SetNote(QStringLiteral("Communication Error"));
        ShowDeviceStateFailure(state);
        EndUpgrade(false);
        return;
    }
    if (!CheckExtension(fileName)) {
        EndUpgrade(true);
        return;
    }
    SendFirmware(path);
    EndUpgrade(false);
}

int TUpGradeFiles::CheckDeviceState() {
    SetNote(QStringLiteral("Checking Device Version"));
    Enviar->setEnabled(false);
    setConnectLock_(false);
    ProcessPendingEvents();
    return instrument_.Identify().CheckDeviceVersion();
}

bool TUpGradeFiles::SendLoaderFirst(const QString& path) {
    const TransferOutcome outcome = RunTransferWindow(
        this, instrument_.Commands(), dirs_, TransferRequest{kSendLoader, path}, showModally_);
    return outcome.modalResult == kTransferSucceeded;
}

bool TUpGradeFiles::CheckExtension(const QString& fileName) {
    if (HasUpgradeExtension(fileName)) {
        return true;
    }
    if (FillVersionList()) {
        ShowError(err::kIncorrectEquipment);
    } else {
        // The files went away meanwhile: nothing left to send.
        ShowError(err::kNoUpgradeFiles);
    }
    SetNote(QStringLiteral("Status : Ready"));
    return false;
}

void TUpGradeFiles::SendFirmware(const QString& path) {
    SetNote(QStringLiteral("Status : Sending Firmware"));
    ProcessPendingEvents();
    TransferRequest upgrade{kUpgradeFirmware, path};
    upgrade.deleteChannels = DelChannels->isChecked();
    RunTransferWindow(this, instrument_.Commands(), dirs_, upgrade, showModally_);
    SetNote(QStringLiteral("Status : Ready"));
}

void TUpGradeFiles::EndUpgrade(bool lockConnections) {
    Enviar->setEnabled(LlistatVersions->count() > 0);
    setConnectLock_(lockConnections);
    busy_ = false;
}

}  // namespace korvex
