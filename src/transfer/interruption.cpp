/*
 * Builds the message shown after a plan-group send, loader send or firmware upgrade stopped part
 * way. DescribeInterruption first drops clean ends, the plan-group state code and phases before
 * anything was sent. It then identifies the instrument again and picks a message by the program it
 * now runs. In the loader, it also reads the plan mark to tell whether a group was being
 * programmed.
 */
#include "transfer/interruption.h"

#include "base/conversions.h"
#include "base/error_table.h"
#include "link/command_link.h"
#include "link/commands.h"
#include "link/identification.h"
#include "transfer/transfer_kind.h"

namespace korvex {
namespace {

constexpr int kProgrammingMark = 'C';

// These three kinds are the plan-group sends; every message below uses this to choose between
// plan-group and firmware wording.
bool IsGroupSend(int kind) {
    return kind == kSendGroupRunning || kind == kSendGroupBoot || kind == kSendGroupLoader;
}

// Only these two phases come before anything is sent; every later phase counts as sent.
bool SentSomething(TransferPhase phase) {
    return phase != TransferPhase::NotStarted && phase != TransferPhase::CheckingFiles;
}

// Whether the loader's mark says a plan group was being programmed; nothing when it could not
// be read.
std::optional<bool> PlanMarkSet(CommandLink& link) {
    std::string answer;
    bool answered = false;
    // An answer that is refused, missing or shorter than five characters gives nothing, so the
    // caller cannot tell the mark.
    if (link.QueryCommand(cmd::kQueryPlanMark, answer, &answered) != kQueryAcknowledged ||
        !answered || answer.size() < 5) {
        return std::nullopt;
    }
    // The mark is the hex pair at characters 3 and 4. A pair of "43" equals 'C' and gives true.
    return ParseHexByte(std::string_view(answer).substr(3, 2)) == kProgrammingMark;
}

std::string LeftIn(const char* program, const char* work, std::string_view again) {
    return std::string("The instrument was left in its ") + program + " while " + work + ": " +
           std::string(again) + " to finish.";
}

std::string StillInMainProgram(bool group, TransferPhase phase, std::string_view again) {
    // This relies on the order of TransferPhase. From SendingPlanGroup (groups) or
    // StartingMainProgram (other kinds) on, the instrument may already be changed.
    const bool changing =
        phase >= (group ? TransferPhase::SendingPlanGroup : TransferPhase::StartingMainProgram);
    if (!changing) {
        return std::string("The instrument runs its main program; its ") +
               (group ? "plans were" : "firmware was") + " not changed: " + std::string(again) +
               " to try once more.";
    }
    return std::string("The instrument runs its main program, but the ") +
           (group ? "plan group" : "upgrade") + " did not finish: " + std::string(again) +
           " to finish.";
}

}  // namespace

std::optional<std::string> DescribeInterruption(CommandLink& link, int kind, int code,
                                                TransferPhase phase, std::string_view again) {
    const bool group = IsGroupSend(kind);
    // A zero code, the plan-group state code, an unsent phase or any kind other than group, loader
    // or upgrade gives no message.
    if (code == 0 || code == err::kPlanGroupStateNotSaved || !SentSomething(phase) ||
        !(group || kind == kSendLoader || kind == kUpgradeFirmware)) {
        return std::nullopt;
    }
    const char* work =
        group ? "a plan group was being programmed" : "its firmware was being upgraded";
    // The instrument is identified again, and the program it reports now decides the message.
    switch (Identification(link).CheckDeviceVersion()) {
        case kBootProgram:
            return LeftIn("boot program", work, again);
        case kLoaderProgram:
            // Comparing the optional with false is true only for a read mark that is not set. An
            // unreadable mark falls through to the plain loader message.
            if (group && PlanMarkSet(link) == false) {
                return "The instrument was left in its loader, without a plan group in the "
                       "making: switch it off and on, then " +
                       std::string(again) + ".";
            }
            return LeftIn("loader", work, again);
        case kMainProgram:
            return StillInMainProgram(group, phase, again);
        // Any answer other than the three programs, including no answer, reads as the instrument
        // not answering.
        default:
            return "The instrument did not answer after the transfer stopped while " +
                   std::string(PhaseText(phase)) +
                   ": check the cable and that the instrument is on, then " + std::string(again) +
                   " to finish.";
    }
}

}  // namespace korvex
