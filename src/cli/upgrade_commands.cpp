/*
 * Lists upgrade files, sends the loader on its own, and runs a firmware upgrade from the command
 * line. An upgrade checks the file's extension and existence and asks for confirmation before
 * touching the instrument. It then brings the instrument to its loader or main program, sending
 * the loader first when only the boot program runs. It runs the upgrade transfer, then sets the
 * instrument clock and sends the power command. A failure at any step returns 1; the outcome line
 * is set only at the end.
 */
#include <QFileInfo>
#include <cstdio>
#include <string>
#include <vector>

#include "base/error_table.h"
#include "base/outcome_text.h"
#include "base/show_error.h"
#include "cli/cli_commands.h"
#include "cli/cli_transfer.h"
#include "cli/confirmation.h"
#include "cli/outcome_line.h"
#include "cli/terminal_text.h"
#include "firmware/upgrade_files.h"
#include "firmware/upgrade_start.h"
#include "link/commands.h"
#include "link/instrument.h"
#include "transfer/transfer_kind.h"

namespace korvex {
namespace {

int Fail(int code) {
    ShowError(code);
    return 1;
}

// The program the upgrade can start from: the loader or the main program. An instrument
// found with its boot program only gets the loader first.
int UpgradeableState(Instrument& instrument, const WorkDirectories& dirs) {
    // StateAfterLoader gets the current state, the identification and a callback that sends the
    // loader. The callback counts a transfer code of 0 as success.
    const int state =
        StateAfterLoader(instrument.Identify().CheckDeviceVersion(), instrument.Identify(), [&] {
            return RunCliTransfer(instrument.Commands(), dirs, kSendLoader, QString()).code == 0;
        });
    // Returning 0 stops the upgrade; RunUpgrade turns it into exit code 1.
    if (state == 0) {
        return 0;
    }
    // A state that is neither the loader nor the main program is shown as itself and stops the
    // upgrade.
    if (state != kLoaderProgram && state != kMainProgram) {
        ShowDeviceStateFailure(state);
        return 0;
    }
    return state;
}

// The version an upgrade file carries, as its version entry names it: "2.16" for 216.kv12.
std::string FileVersion(const QString& path) {
    // Takes the second " : "-separated field of the version entry. An entry without that separator
    // gives an empty string.
    return VersionEntry(QFileInfo(path).fileName()).section(QStringLiteral(" : "), 1).toStdString();
}

bool ConfirmUpgrade(const QString& path, bool deleteChannels, bool confirmed) {
    const QString name = QFileInfo(path).fileName();
    std::vector<std::string> warning = {"The instrument's program will be replaced by " +
                                            TerminalPath(name) + " (" +
                                            EscapedText(VersionEntry(name).toStdString()) + ").",
                                        "Do not unplug the instrument while it is programmed."};
    // The last warning line follows --delete-channels, so the question always says what happens to
    // the plans.
    warning.push_back(deleteChannels ? "Its channel plans will be erased."
                                     : "Its channel plans are kept.");
    return ConfirmOnTerminal(warning, "Upgrade the instrument?", confirmed);
}

}  // namespace

int RunListUpgrades(const QString& folder) {
    const std::vector<UpgradeFile> files = ListUpgradeFiles(folder);
    // An empty or missing folder shows kNoUpgradeFiles and exits with 1.
    if (files.empty()) {
        return Fail(err::kNoUpgradeFiles);
    }
    for (const UpgradeFile& file : files) {
        // Prints one line per file: the escaped version entry, a tab, then the escaped file name.
        std::printf("%s\t%s\n", EscapedText(file.versionEntry.toStdString()).c_str(),
                    TerminalPath(file.fileName).c_str());
    }
    return 0;
}

int RunSendLoader(Instrument& instrument, const WorkDirectories& dirs) {
    if (RunCliTransfer(instrument.Commands(), dirs, kSendLoader, QString()).code != 0) {
        return 1;
    }
    SetOutcomeLine(LoaderSentText());
    return 0;
}

int RunUpgrade(Instrument& instrument, const WorkDirectories& dirs, const QString& path,
               bool deleteChannels, bool confirmed) {
    // The extension is checked before the file is looked for, so a wrong extension shows
    // kIncorrectEquipment even when the file does not exist.
    if (!HasUpgradeExtension(QFileInfo(path).fileName())) {
        return Fail(err::kIncorrectEquipment);
    }
    if (!QFileInfo(path).isFile()) {
        std::fprintf(stderr, "the upgrade file \"%s\" does not exist\n",
                     TerminalPath(path).c_str());
        return 1;
    }
    // The short-circuit asks the question first. A refusal returns before identification, so not
    // even the loader is sent.
    if (!ConfirmUpgrade(path, deleteChannels, confirmed) ||
        UpgradeableState(instrument, dirs) == 0) {
        return 1;
    }
    const CliTransferResult result =
        RunCliTransfer(instrument.Commands(), dirs, kUpgradeFirmware, path, 0, deleteChannels);
    if (result.code != 0) {
        return 1;
    }
    // As after the window's Upgrade button: the new program gets the PC's time, then "*PW2".
    instrument.Commands().SetInstrumentClock();
    instrument.Commands().SendCommand(cmd::kPowerCommand);
    // The installed version is read from the file name, not asked of the restarted instrument.
    SetOutcomeLine(FirmwareInstalledText(FileVersion(path)));
    return 0;
}

}  // namespace korvex
