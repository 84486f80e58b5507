/*
 * Builds a group's record image in a scratch folder against a plan library and copies it to the
 * chosen output file. ScratchGroupImage::Make points the start and temporary folders at its own
 * temporary folder, reads the group file, then makes the image from its members. RunGroupImage
 * checks the library folder first and reports the plan count once the copy succeeds. Member faults
 * are printed only when the image fails on a bad format.
 */
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <optional>

#include "base/error_table.h"
#include "base/file_utils.h"
#include "base/outcome_text.h"
#include "base/show_error.h"
#include "cli/cli_commands.h"
#include "cli/group_records.h"
#include "cli/outcome_line.h"
#include "cli/terminal_text.h"
#include "groups/group_file.h"
#include "groups/group_image.h"
#include "groups/plan_library.h"
#include "plans/plan_reading.h"

namespace korvex {
namespace {

// Shows the code's message and gives the command's failure exit code.
int Fail(int code) {
    ShowError(code);
    return 1;
}

// Says which member keeps the group from the instrument, and why.
void PrintMemberFaults(const PlanGroup& group) {
    for (int i = 0; i < group.Count(); ++i) {
        // A member that cannot be read at all has no faults to list and is skipped.
        const std::optional<PlanReading> reading = ReadPlan(group.WorkingCopyPath(i));
        if (!reading) {
            continue;
        }
        const std::string member = TerminalPath(group.Members()[static_cast<std::size_t>(i)]);
        for (const std::string& fault : reading->faults) {
            std::fprintf(stderr, "%s: %s\n", member.c_str(), EscapedText(fault).c_str());
        }
    }
}

}  // namespace

int ScratchGroupImage::Make(const QString& groupPath, const QString& libraryDir) {
    // Without a temporary folder there is nowhere for the working copies and records.
    if (!folder_.isValid()) {
        return err::kUnableToSaveFile;
    }
    WorkDirectories dirs;
    dirs.channelPlanDir = QDir::toNativeSeparators(libraryDir);
    dirs.startDir = QDir::toNativeSeparators(folder_.path());
    dirs.tempDir = dirs.startDir;

    PlanGroup group(dirs);
    if (const Result read = ReadGroupFile(groupPath, LibraryPlanNames(dirs.channelPlanDir), group);
        !read) {
        return read.Code();
    }
    const Result made = MakeGroupImage(group.Members(), dirs, recordPath_);
    // Only a format failure lists the members' faults; any other code is left to the caller to
    // show.
    if (made.Code() == err::kIncorrectFormatFile) {
        PrintMemberFaults(group);
    }
    planCount_ = group.Count();
    return made.Code();
}

bool LibraryFolderExists(const QString& libraryDir) {
    if (QFileInfo(libraryDir).isDir()) {
        return true;
    }
    std::fprintf(stderr, "the plan library folder \"%s\" does not exist\n",
                 TerminalPath(libraryDir).c_str());
    return false;
}

int RunGroupImage(const QString& groupPath, const QString& outputPath, const QString& libraryDir) {
    if (!LibraryFolderExists(libraryDir)) {
        return 1;
    }
    ScratchGroupImage image;
    // Only a negative code counts as a failure here.
    if (const int made = image.Make(groupPath, libraryDir); made < 0) {
        return Fail(made);
    }
    if (!CopyTextFile(image.RecordPath(), outputPath)) {
        return Fail(err::kUnableToSaveFile);
    }
    SetOutcomeLine(GroupImageWrittenText(image.PlanCount(), WholePath(outputPath)));
    return 0;
}

}  // namespace korvex
