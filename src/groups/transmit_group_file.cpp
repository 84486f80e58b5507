/*
 * Merges a group's working copies into one transmit group file: every member is read and checked
 * first, then the banner, a plan count, one plan line per member and one ORDER block of channel
 * lines per member are written through an atomic writer. A member that cannot be read or has
 * faults stops it before anything is written.
 */
#include "groups/transmit_group_file.h"

#include <optional>
#include <string>

#include "base/error_table.h"
#include "base/file_banner.h"
#include "base/file_utils.h"
#include "base/text_writer.h"
#include "groups/plan_group.h"
#include "plans/plan_reading.h"
#include "plans/plan_text.h"

namespace korvex {
namespace {

// The members' plans as the editor shows them; -65 for a working copy that cannot be opened,
// -153 for one with faults, before anything is written.
Result ReadMembers(const std::vector<QString>& members, const QString& workingCopyDir,
                   std::vector<ChannelPlan>& plans) {
    for (const QString& member : members) {
        std::optional<PlanReading> reading = ReadPlan(JoinPath(workingCopyDir, member));
        if (!reading) {
            return err::kUnableToOpenFile;
        }
        if (!reading->faults.empty()) {
            return err::kIncorrectFormatFile;
        }
        plans.push_back(std::move(reading->plan));
    }
    return {};
}

void WriteChannelBlock(TextFileWriter& writer, const ChannelPlan& plan, int position) {
    // Positions count from 0, the same index the plan lines get, so the third member is ORDER(2).
    writer.Write("ORDER(" + std::to_string(position) + ")\n");
    // Only the first channelCount rows are written, numbered from 1.
    for (int i = 0; i < plan.channelCount; ++i) {
        writer.Write(ChannelLineText(i + 1, plan.rows[static_cast<std::size_t>(i)]));
    }
    writer.Write(kSeparatorLine);
}

}  // namespace

Result WriteTransmitGroupFile(const QString& path, const std::vector<QString>& members,
                              const QString& workingCopyDir) {
    if (const Result count = CheckMemberCount(members); !count) {
        return count;
    }
    std::vector<ChannelPlan> plans;
    // Reading every member before Open means a faulty member leaves any earlier file at the path
    // untouched.
    if (const Result read = ReadMembers(members, workingCopyDir, plans); !read) {
        return read;
    }
    TextFileWriter writer;
    if (!writer.Open(path, TextFileWriter::Mode::Atomic)) {
        return err::kUnableToOpenFile;
    }
    writer.Write(kFileBanner);
    writer.Write("CHANNEL PLAN(" + std::to_string(plans.size()) + ")\n");
    for (std::size_t i = 0; i < plans.size(); ++i) {
        writer.Write(PlanLineText(plans[i], plans[i].channelCount, static_cast<int>(i)));
    }
    writer.Write(kSeparatorLine);
    for (std::size_t i = 0; i < plans.size(); ++i) {
        WriteChannelBlock(writer, plans[i], static_cast<int>(i));
    }
    // Commit decides whether the file appears; a failed commit is reported as -65.
    return writer.Commit() ? Result() : Result(err::kUnableToOpenFile);
}

}  // namespace korvex
