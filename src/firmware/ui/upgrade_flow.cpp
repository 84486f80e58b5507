// The upgrade the window runs: identification, the loader first for an instrument with only
// its boot program, then the upgrade transfer with the chosen file.
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "base/error_table.h"
#include "base/event_pump.h"
#include "base/file_utils.h"
#include "base/outcome_text.h"
#include "base/prompts.h"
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

void TUpGradeFiles::LlistatVersionsDblClick() {
    RunUpgrade();
}

void TUpGradeFiles::EnviarClick() {
    if (!RunUpgrade()) {
        return;
    }
    // The link shows its own message when the instrument refuses either.
    instrument_.Commands().SetInstrumentClock();
    DelChannels->setChecked(false);
    instrument_.Commands().SendCommand(cmd::kPowerCommand);
}

bool TUpGradeFiles::RunUpgrade() {
    const int row = LlistatVersions->currentRow();
    if (busy_ || row < 0 || row >= LlistatFitxers->count()) {
        return false;
    }
    const QString fileName = LlistatFitxers->item(row)->text();
    if (!ConfirmUpgrade(fileName)) {
        return false;
    }
    busy_ = true;
    // The file the list shows, from the folder it was listed from.
    const QString path = JoinPath(dirs_.firmwareDir, fileName);
    const int state = StateAfterLoader(CheckDeviceState(), instrument_.Identify(),
                                       [&] { return SendLoaderFirst(path); });
    if (state == 0) {
        SetNote(QStringLiteral("Status : Ready"));
        EndUpgrade(true);
        return true;
    }
    if (state != kLoaderProgram && state != kMainProgram) {
        SetNote(QStringLiteral("Communication Error"));
        ShowDeviceStateFailure(state);
        EndUpgrade(false);
        return true;
    }
    if (!CheckExtension(fileName)) {
        EndUpgrade(true);
        return true;
    }
    const bool installed = SendFirmware(path);
    EndUpgrade(false);
    if (installed) {
        SetNote(
            QString::fromStdString(FirmwareInstalledText(FirmwareVersion(fileName).toStdString())));
        ReadInstalledVersion();
        InstrumentChanged();
    }
    return true;
}

// The instrument restarts into the new firmware, and with "Delete Channels Plan" loses its
// plans: the technician says yes first, and Enter alone never erases plans.
bool TUpGradeFiles::ConfirmUpgrade(const QString& fileName) {
    const bool erasesPlans = DelChannels->isChecked();
    std::string question = "Install firmware " + FirmwareVersion(fileName).toStdString() +
                           "? The instrument restarts.";
    if (erasesPlans) {
        question += " Its channel plans are erased.";
    }
    return UserPrompts().AskYesNo("Upgrade Files", question, !erasesPlans);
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

bool TUpGradeFiles::SendFirmware(const QString& path) {
    SetNote(QStringLiteral("Status : Sending Firmware"));
    ProcessPendingEvents();
    TransferRequest upgrade{kUpgradeFirmware, path};
    upgrade.deleteChannels = DelChannels->isChecked();
    const TransferOutcome outcome =
        RunTransferWindow(this, instrument_.Commands(), dirs_, upgrade, showModally_);
    SetNote(QStringLiteral("Status : Ready"));
    return outcome.modalResult == kTransferSucceeded;
}

void TUpGradeFiles::EndUpgrade(bool lockConnections) {
    Enviar->setEnabled(LlistatVersions->count() > 0);
    setConnectLock_(lockConnections);
    busy_ = false;
}

}  // namespace korvex
