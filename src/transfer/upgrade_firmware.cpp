#include "transfer/upgrade_firmware.h"

#include <string>

#include "base/error_table.h"
#include "base/event_pump.h"
#include "base/file_utils.h"
#include "link/command_link.h"
#include "link/commands.h"
#include "link/link_trace.h"
#include "transfer/send_transfers.h"
#include "transfer/transfer_kind.h"

namespace korvex {
namespace {

constexpr double kBootRestartSeconds = 2;
constexpr double kBeforeLoaderSeconds = 4;
constexpr double kLoaderStartSeconds = 5;
constexpr double kMainProgramStartSeconds = 5;

// The commands in order, each only after the one before succeeded: the first negative
// result, or the last one's.
int SendInTurn(CommandLink& link, std::initializer_list<std::string_view> commands) {
    int result = 0;
    for (const std::string_view command : commands) {
        result = link.SendCommand(command);
        if (result < 0) {
            break;
        }
    }
    return result;
}

// Both files are checked before anything is sent, so a damaged download never leaves an
// instrument restarted into its boot program with nothing to program.
int CheckFilesToStream(TransferContext& context, const WorkDirectories& dirs,
                       const QString& firmwarePath, bool deleteChannels) {
    context.EnterPhase(TransferPhase::CheckingFiles);
    if (const int loader = CheckStreamFile(LoaderPath(dirs), kStreamLoader); loader != 0) {
        return loader;
    }
    return CheckFirmwareFile(firmwarePath, deleteChannels);
}

// Step 2: service access, the upgrade mark, the restart into the boot program.
int EnterBootProgram(TransferContext& context, CommandLink& link) {
    context.EnterPhase(TransferPhase::EnteringBootProgram);
    const int result =
        SendInTurn(link, {cmd::kServiceAccess, cmd::kSetUpgradeMark, cmd::kRestartToBoot});
    if (result >= 0) {
        WaitForRestart(context, kBootRestartSeconds);
    }
    return result;
}

// Step 3: the loader, which Cancel may stop, once the boot program is surely up.
int StreamLoader(TransferContext& context, CommandLink& link, const WorkDirectories& dirs) {
    WaitForRestart(context, kBeforeLoaderSeconds);
    context.EnterPhase(TransferPhase::SendingLoader);
    const QString path = LoaderPath(dirs);
    context.SetProgressText("File: " + ShortenPath(path, 30).toStdString());
    context.SetProgressRange(0, EstimateLines(path, kEstimateLoader));
    context.SetProgressPosition(0);
    return StreamFile(context, link, path, kStreamLoader);
}

// Step 4: the loader takes over.
int StartLoader(TransferContext& context, CommandLink& link) {
    context.EnterPhase(TransferPhase::StartingLoader);
    const int result = link.SendCommand(cmd::kRunLoader);
    if (result >= 0) {
        WaitForRestart(context, kLoaderStartSeconds);
    }
    return result;
}

// Step 5: the program sectors (and the plan sector when the plans go too).
int EraseProgram(TransferContext& context, CommandLink& link, bool deleteChannels) {
    context.SetProgressPosition(0);
    ProcessPendingEvents();
    return EraseSectors(context, link, kEraseProgramSectors, deleteChannels);
}

// Step 6: the new program, which Cancel may stop.
int StreamFirmware(TransferContext& context, CommandLink& link, const QString& firmwarePath,
                   bool deleteChannels) {
    context.EnterPhase(TransferPhase::SendingFirmware);
    context.SetProgressText("Loading Main Program..");
    ProcessPendingEvents();
    context.SetProgressRange(0, EstimateLines(firmwarePath, kEstimateFirmware));
    return StreamFile(context, link, firmwarePath, kStreamFirmware, deleteChannels);
}

// Step 7: the new program starts.
int StartMainProgram(TransferContext& context, CommandLink& link) {
    context.EnterPhase(TransferPhase::StartingMainProgram);
    const int result = link.SendCommand(cmd::kStartMainProgram);
    if (result >= 0) {
        WaitForRestart(context, kMainProgramStartSeconds);
    }
    return result;
}

// Step 8: the upgrade is over; the marks say so.
int ClearMarks(TransferContext& context, CommandLink& link) {
    context.EnterPhase(TransferPhase::ClearingMarks);
    const int result = SendInTurn(link, {cmd::kServiceAccess, cmd::kClearMarkA80060,
                                         cmd::kClearPlanMark, cmd::kClearUpgradeMark});
    return result < 0 ? err::kCommunication : result;
}

}  // namespace

int UpgradeFirmware(TransferContext& context, CommandLink& link, const WorkDirectories& dirs,
                    const QString& firmwarePath, bool deleteChannels) {
    context.SetCaption(TransferCaption(kUpgradeFirmware, 0));
    context.code = 0;
    SetUpgradeTrace(dirs, true);
    int result = CheckFilesToStream(context, dirs, firmwarePath, deleteChannels);
    if (StillGoing(context, result)) {
        result = EnterBootProgram(context, link);
    }
    if (StillGoing(context, result)) {
        result = StreamLoader(context, link, dirs);
    }
    if (StillGoing(context, result)) {
        result = StartLoader(context, link);
    }
    if (StillGoing(context, result)) {
        result = EraseProgram(context, link, deleteChannels);
    }
    if (StillGoing(context, result)) {
        result = StreamFirmware(context, link, firmwarePath, deleteChannels);
    }
    if (StillGoing(context, result)) {
        result = StartMainProgram(context, link);
    }
    if (StillGoing(context, result)) {
        result = ClearMarks(context, link);
    }
    KeepFirstFailure(context, result);
    TraceEnd(context);
    SetUpgradeTrace(dirs, false);
    return context.code;
}

}  // namespace korvex
