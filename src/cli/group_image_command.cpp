#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <optional>

#include "base/error_table.h"
#include "base/file_utils.h"
#include "base/show_error.h"
#include "cli/cli_commands.h"
#include "cli/terminal_text.h"
#include "groups/group_file.h"
#include "groups/group_image.h"
#include "groups/plan_library.h"
#include "plans/plan_reading.h"

namespace korvex {
namespace {

int Fail(int code) {
    ShowError(code);
    return 1;
}

// Says which member keeps the group from the instrument, and why.
void PrintMemberFaults(const PlanGroup& group) {
    for (int i = 0; i < group.Count(); ++i) {
        const std::optional<PlanReading> reading = ReadPlan(group.WorkingCopyPath(i));
        if (!reading) {
            continue;
        }
        const std::string member = TerminalText(
            QFile::encodeName(group.Members()[static_cast<std::size_t>(i)]).toStdString());
        for (const std::string& fault : reading->faults) {
            std::fprintf(stderr, "%s: %s\n", member.c_str(), TerminalText(fault).c_str());
        }
    }
}

// Reads the group against the library and makes its record file.
int MakeRecords(const WorkDirectories& dirs, const QString& groupPath, QString& recordPath) {
    PlanGroup group(dirs);
    const int read = ReadGroupFile(groupPath, LibraryPlanNames(dirs.channelPlanDir), group);
    if (read <= 0) {
        return read == 0 ? err::kUnableToOpenFile : read;
    }
    const int made = MakeGroupImage(group.Members(), dirs, recordPath);
    if (made == err::kIncorrectFormatFile) {
        PrintMemberFaults(group);
    }
    return made;
}

}  // namespace

int RunGroupImage(const QString& groupPath, const QString& outputPath, const QString& libraryDir) {
    if (!QFileInfo(libraryDir).isDir()) {
        std::fprintf(stderr, "the plan library folder \"%s\" does not exist\n",
                     TerminalText(QFile::encodeName(libraryDir).toStdString()).c_str());
        return 1;
    }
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

    QString recordPath;
    if (const int made = MakeRecords(dirs, groupPath, recordPath); made < 0) {
        return Fail(made);
    }
    if (!CopyTextFile(recordPath, outputPath)) {
        return Fail(err::kUnableToSaveFile);
    }
    return 0;
}

}  // namespace korvex
