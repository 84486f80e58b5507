#include <QDir>
#include <QTemporaryDir>

#include "base/error_table.h"
#include "base/file_utils.h"
#include "base/show_error.h"
#include "cli/cli_commands.h"
#include "groups/group_file.h"
#include "groups/plan_library.h"
#include "groups/transmit_group_file.h"
#include "plans/plan_file.h"
#include "plans/plan_image.h"

namespace korvex {
namespace {

int Fail(int code) {
    ShowError(code);
    return 1;
}

// The members' working copies must be plan files before they are merged.
int CheckMembers(const PlanGroup& group) {
    for (int i = 0; i < group.Count(); ++i) {
        if (!IsChannelPlanFile(group.WorkingCopyPath(i))) {
            return err::kIncorrectFormatFile;
        }
    }
    return 0;
}

// Reads the group against the library and merges it into the transmit group file.
int MergeGroup(const WorkDirectories& dirs, const QString& groupPath, const QString& transmitPath) {
    PlanGroup group(dirs);
    const int read = ReadGroupFile(groupPath, LibraryPlanNames(dirs.channelPlanDir), group);
    if (read <= 0) {
        return read == 0 ? err::kUnableToOpenFile : read;
    }
    if (const int check = CheckMembers(group); check < 0) {
        return check;
    }
    const int written = WriteTransmitGroupFile(transmitPath, group.Members(), dirs.tempDir);
    return written < 0 ? written : 0;
}

}  // namespace

int RunGroupImage(const QString& groupPath, const QString& outputPath, const QString& libraryDir) {
    // Working copies, the image text and the merged file live in a folder of their own, so
    // nothing is left behind in the user's folders.
    QTemporaryDir work;
    if (!work.isValid()) {
        return Fail(err::kUnableToSaveFile);
    }
    WorkDirectories dirs;
    dirs.channelPlanDir = QDir::toNativeSeparators(libraryDir);
    dirs.startDir = QDir::toNativeSeparators(work.path());
    dirs.tempDir = dirs.startDir;

    const QString transmitPath = ReplaceExtension(JoinPath(dirs.tempDir, "temp.t12"), 0);
    if (const int merged = MergeGroup(dirs, groupPath, transmitPath); merged < 0) {
        return Fail(merged);
    }
    ImageConverterState state;
    if (BuildPlanImage(state, transmitPath, dirs) <= 0 ||
        WritePlanImageRecords(state, transmitPath, dirs) <= 0) {
        return Fail(err::kIncorrectFormatFile);
    }
    if (!CopyTextFile(transmitPath, outputPath)) {
        return Fail(err::kUnableToSaveFile);
    }
    return 0;
}

}  // namespace korvex
