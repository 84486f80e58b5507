/*
 * Sends a group of channel plans to the instrument and receives the instrument's plans into a
 * folder. A send checks the library folder and then the instrument state, which picks the transfer
 * kind; it builds a scratch group image, asks for confirmation and runs one transfer. A receive
 * needs the main program, creates the folder, runs one transfer per plan and prints a line for
 * each, then writes received.t12 naming them. Any failure returns 1, and the outcome line is set
 * only after full success.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <optional>
#include <string>

#include "base/error_table.h"
#include "base/file_utils.h"
#include "base/outcome_text.h"
#include "base/show_error.h"
#include "cli/cli_commands.h"
#include "cli/cli_transfer.h"
#include "cli/confirmation.h"
#include "cli/group_records.h"
#include "cli/outcome_line.h"
#include "cli/receive_check.h"
#include "cli/terminal_text.h"
#include "groups/channel_plan_warning.h"
#include "groups/group_file.h"
#include "link/instrument.h"
#include "plans/plan_reading.h"
#include "transfer/plan_receiving.h"
#include "transfer/transfer_kind.h"

namespace korvex {
namespace {

constexpr char kReceivedGroupName[] = "received.t12";

int Fail(int code) {
    ShowError(code);
    return 1;
}

int ChannelCountOf(const QString& path) {
    const std::optional<PlanReading> reading = ReadPlan(path);
    // A plan that cannot be read is reported as 0 channels rather than failing the receive.
    return reading ? reading->plan.channelCount : 0;
}

// A receive that stops part way gives no group: the plans it fetched go again, as the group
// editor clears its group, so nothing half received passes for the instrument's plans.
void RemoveReceived(const QString& folder, const ReceivedPlans& received) {
    for (const std::string& name : received.fileNames) {
        // Only the files this receive reported are deleted; anything else in the folder stays.
        DeleteFile(JoinPath(folder, QString::fromStdString(name)));
    }
}

int WriteReceivedGroup(const QString& folder, const ReceivedPlans& received) {
    if (received.fileNames.empty()) {
        // An instrument with no plans is not a failure. With 0 returned, RunReceivePlans sets an
        // outcome for 0 plans.
        std::fputs("the instrument holds no channel plan\n", stderr);
        return 0;
    }
    std::vector<QString> members;
    for (const std::string& name : received.fileNames) {
        members.push_back(QString::fromStdString(name));
    }
    const QString groupPath = JoinPath(folder, kReceivedGroupName);
    if (!WriteGroupFile(groupPath, members)) {
        return Fail(err::kUnableToSaveFile);
    }
    std::printf("group: %s\n", TerminalPath(groupPath).c_str());
    return 0;
}

}  // namespace

int RunSendGroup(Instrument& instrument, const WorkDirectories& dirs, const QString& groupPath,
                 bool confirmed) {
    if (!LibraryFolderExists(dirs.channelPlanDir)) {
        // A missing library folder ends the command before the instrument is asked anything.
        return 1;
    }
    const int state = instrument.Identify().CheckDeviceVersion();
    const int kind = SendGroupKindFor(state);
    // Kind 0 means the current state allows no group send.
    if (kind == 0) {
        ShowDeviceStateFailure(state);
        return 1;
    }
    ScratchGroupImage image;
    // The image is built before the question, so a broken group or a missing member plan fails
    // without asking. A negative result is the error code to show.
    if (const int made = image.Make(groupPath, dirs.channelPlanDir); made < 0) {
        return Fail(made);
    }
    const std::vector<std::string> warning(kChannelPlanWarningLines.begin(),
                                           kChannelPlanWarningLines.end());
    if (!ConfirmOnTerminal(warning, "Send the group to the instrument?", confirmed)) {
        return 1;
    }
    // The transfer shows its own failure, so only 1 is returned here.
    if (RunCliTransfer(instrument.Commands(), dirs, kind, image.RecordPath()).code != 0) {
        return 1;
    }
    SetOutcomeLine(PlansProgrammedText(image.PlanCount()));
    return 0;
}

int RunReceivePlans(Instrument& instrument, const WorkDirectories& dirs, const QString& folder) {
    if (!ReadyToReceive(instrument)) {
        return 1;
    }
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "the folder \"%s\" cannot be created\n", TerminalPath(folder).c_str());
        return 1;
    }
    // Holds the result of the latest plan transfer. When the receive stopped on a failed transfer,
    // its code has already been shown, so Fail is used only for failures outside a transfer.
    bool transferFailed = false;  // a transfer shows its own code
    PlanReceiving steps;
    steps.receiveOne = [&](const QString& path, int planIndex) {
        const int result =
            RunCliTransfer(instrument.Commands(), dirs, kReceivePlan, path, planIndex).code;
        transferFailed = result != 0;
        if (result == 0) {
            std::printf("plan %d: %s (%d channels)\n", planIndex,
                        TerminalPath(QFileInfo(path).fileName()).c_str(), ChannelCountOf(path));
            // Flushed so that each plan line appears as it arrives, even when standard output is a
            // pipe or a file.
            std::fflush(stdout);
        }
        return result;
    };
    const ReceivedPlans received = ReceiveInstrumentPlans(instrument.Commands(), folder, steps);
    if (received.result != 0) {
        RemoveReceived(folder, received);
        return transferFailed ? 1 : Fail(received.result);
    }
    if (WriteReceivedGroup(folder, received) != 0) {
        return 1;
    }
    // The outcome names the folder as an absolute path with the platform's separators.
    const std::string where = QDir::toNativeSeparators(WholePath(folder)).toStdString();
    SetOutcomeLine(PlansReceivedText(static_cast<int>(received.fileNames.size()), where));
    return 0;
}

}  // namespace korvex
