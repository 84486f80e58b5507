#include "transfer/send_transfers.h"

#include <string>
#include <vector>

#include "base/conversions.h"
#include "base/error_table.h"
#include "base/event_pump.h"
#include "base/file_utils.h"
#include "link/command_link.h"
#include "link/commands.h"
#include "link/link_trace.h"
#include "transfer/record_delivery.h"
#include "transfer/transfer_kind.h"

namespace korvex {
namespace {

constexpr int kEraseAttempts = 5;
constexpr int kPlanSector = 0;
constexpr double kBootRestartSeconds = 2;
constexpr double kLoaderStartSeconds = 4;
constexpr double kMainProgramStartSeconds = 6;
// The mark at A80068 begins with this byte while a plan group is being programmed.
constexpr int kProgrammingMark = 'C';

std::string Utf8(const QString& text) {
    return text.toStdString();
}

std::string SectorText(const char* format, int sector) {
    return Utf8(QString::asprintf(format, sector));
}

std::vector<int> SectorsToErase(int mode, bool withPlanSector) {
    if (mode == kErasePlanSector) {
        return {kPlanSector};
    }
    std::vector<int> sectors = {6, 5, 4, 3, 2, 1};
    if (withPlanSector) {
        sectors.insert(sectors.begin(), kPlanSector);
    }
    return sectors;
}

// The sector's erase in up to five attempts: its status, or -96 when none was carried out.
int EraseSector(TransferContext& context, CommandLink& link, int sector) {
    const std::string command = std::string(cmd::kEraseSectorPrefix) + std::to_string(sector);
    for (int attempt = 0; attempt < kEraseAttempts; ++attempt) {
        context.SetProgressText(SectorText("Erasing Sector : %d", sector));
        const int status = link.SendRequiringAnswer(command);
        if (Delivered(status)) {
            context.SetProgressText(SectorText("Erased Sector : %d", sector));
            ProcessPendingEvents();
            return status;
        }
        ProcessPendingEvents();
    }
    return err::kCommunication;
}

void BeginTransfer(TransferContext& context, const WorkDirectories& dirs, int kind) {
    context.SetCaption(TransferCaption(kind, 0));
    context.code = 0;
    SetChannelTrace(dirs, true);
}

// The transfer's one code: the first failure, unless Cancel has already put its own there.
int EndTransfer(TransferContext& context, const WorkDirectories& dirs, int result) {
    KeepFirstFailure(context, result);
    TraceEnd(context);
    SetChannelTrace(dirs, false);
    return context.code;
}

// Both files are checked before anything is sent, so a bad image never leaves an instrument
// restarted into its boot program with nothing to program.
int CheckFilesToStream(TransferContext& context, const WorkDirectories& dirs,
                       const QString& imagePath, int kind) {
    context.EnterPhase(TransferPhase::CheckingFiles);
    if (kind != kSendGroupLoader) {
        if (const int loader = CheckStreamFile(LoaderPath(dirs), kStreamLoader); loader != 0) {
            return loader;
        }
    }
    return CheckStreamFile(imagePath, kStreamImage);
}

// Service access, the programming mark, then the restart into the boot program.
int EnterBootProgram(TransferContext& context, CommandLink& link) {
    context.EnterPhase(TransferPhase::EnteringBootProgram);
    for (const std::string_view command :
         {cmd::kServiceAccess, cmd::kSetPlanMark, cmd::kRestartToBoot}) {
        if (const int result = link.SendCommand(command); result < 0) {
            return result;
        }
    }
    WaitForRestart(context, kBootRestartSeconds);
    return 0;
}

// The loader streamed (Cancel may stop it here), then started.
int LoadLoader(TransferContext& context, CommandLink& link, const WorkDirectories& dirs) {
    context.EnterPhase(TransferPhase::SendingLoader);
    context.SetProgressText("Begin Data Transmit");
    ProcessPendingEvents();
    const QString path = LoaderPath(dirs);
    context.SetProgressRange(0, EstimateLines(path, kEstimateLoader));
    context.SetProgressPosition(0);
    context.SetProgressText("File: " + Utf8(ShortenPath(path, 30)));
    ProcessPendingEvents();
    const int streamed = StreamFile(context, link, path, kStreamLoader);
    if (streamed < 0) {
        return streamed;
    }
    context.EnterPhase(TransferPhase::StartingLoader);
    const int started = link.SendCommand(cmd::kRunLoader);
    // After a Cancel that acted (kind 120) nothing follows that needs the loader running.
    if (started >= 0 && context.code == 0) {
        WaitForRestart(context, kLoaderStartSeconds);
    }
    return started;
}

// An instrument found in its boot program or loader goes on only when a plan-group transfer
// was interrupted there; otherwise it is restarted and nothing is erased.
int CheckProgrammingMark(TransferContext& context, CommandLink& link) {
    context.EnterPhase(TransferPhase::ReadingMark);
    std::string answer;
    bool answered = false;
    if (const int result = link.QueryCommand(cmd::kQueryPlanMark, answer, &answered); result < 0) {
        return result;
    }
    // No answer says nothing about the mark: that is a communication failure, not an
    // instrument found outside a plan-group transfer.
    if (!answered) {
        return err::kCommunication;
    }
    const std::string_view markByte =
        answer.size() > 3 ? std::string_view(answer).substr(3, 2) : std::string_view();
    if (ParseHexByte(markByte) != kProgrammingMark) {
        link.SendCommand(cmd::kRestartToBoot);
        return err::kPlanGroupStateNotSaved;
    }
    return 0;
}

// The image records; Cancel does not stop them, so the plan sector is never left half written.
int SendImage(TransferContext& context, CommandLink& link, const QString& imagePath) {
    context.EnterPhase(TransferPhase::SendingPlanGroup);
    context.SetProgressRange(0, EstimateLines(imagePath, kEstimateImage));
    context.SetProgressPosition(0);
    context.SetProgressText("File : " + Utf8(ShortenPath(imagePath, 30)));
    return StreamFile(context, link, imagePath, kStreamImage);
}

// The new plans take effect in the main program; then the mark is cleared.
int RestartIntoMainProgram(TransferContext& context, CommandLink& link) {
    context.EnterPhase(TransferPhase::StartingMainProgram);
    const int restarted = link.SendCommand(cmd::kStartMainProgram);
    if (restarted < 0) {
        return restarted;
    }
    WaitForRestart(context, kMainProgramStartSeconds);
    context.EnterPhase(TransferPhase::ClearingMarks);
    return link.SendCommand(cmd::kClearPlanMark);
}

}  // namespace

int EraseSectors(TransferContext& context, CommandLink& link, int mode, bool withPlanSector) {
    context.EnterPhase(TransferPhase::Erasing);
    int result = 0;
    for (const int sector : SectorsToErase(mode, withPlanSector)) {
        result = EraseSector(context, link, sector);
        if (result < 0) {
            break;
        }
    }
    return result;
}

int SendLoader(TransferContext& context, CommandLink& link, const WorkDirectories& dirs) {
    BeginTransfer(context, dirs, kSendLoader);
    context.EnterPhase(TransferPhase::CheckingFiles);
    int result = CheckStreamFile(LoaderPath(dirs), kStreamLoader);
    if (StillGoing(context, result)) {
        result = LoadLoader(context, link, dirs);
    }
    return EndTransfer(context, dirs, result);
}

int SendGroup(TransferContext& context, CommandLink& link, const WorkDirectories& dirs,
              const QString& imagePath, int kind) {
    BeginTransfer(context, dirs, kind);
    int result = CheckFilesToStream(context, dirs, imagePath, kind);
    if (StillGoing(context, result) && kind == kSendGroupRunning) {
        result = EnterBootProgram(context, link);
    }
    if (StillGoing(context, result) && kind != kSendGroupLoader) {
        result = LoadLoader(context, link, dirs);
    }
    if (StillGoing(context, result) && kind != kSendGroupRunning) {
        result = CheckProgrammingMark(context, link);
    }
    if (StillGoing(context, result)) {
        result = EraseSectors(context, link, kErasePlanSector, false);
    }
    if (StillGoing(context, result)) {
        result = SendImage(context, link, imagePath);
    }
    if (StillGoing(context, result)) {
        result = RestartIntoMainProgram(context, link);
    }
    return EndTransfer(context, dirs, result);
}

}  // namespace korvex
