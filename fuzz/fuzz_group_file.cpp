// Group files and plan files as the group module reads them: any bytes must neither crash nor
// hang ReadGroupFile, nor the merge and image build of MakeGroupImage.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>

#include "base/file_utils.h"
#include "base/settings.h"
#include "groups/group_file.h"
#include "groups/group_image.h"
#include "groups/plan_group.h"

using namespace korvex;

namespace {

constexpr char kPlan[] =
    "CHANNEL8(B,PAL,FM,5.50,1,1)\nORDER(1)\n[CHANNELS_OFFSET]\n"
    "1,CH--,47.75,50.50,0.0,8.0,ON,DIGITAL,6875,DVB,QAM16,AUTO,PAL/BG\n";

void WriteBytes(const QString& path, const char* data, std::size_t size) {
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(data, static_cast<qint64>(size));
    }
}

// One scratch tree for the whole run, with a library and a temporary-files directory.
struct Scratch {
    QTemporaryDir root;
    QString library = QDir::toNativeSeparators(root.path() + "/library");
    QString temp = QDir::toNativeSeparators(root.path() + "/temp");
    WorkDirectories dirs;

    Scratch() {
        QDir().mkpath(library);
        QDir().mkpath(temp);
        dirs.startDir = QDir::toNativeSeparators(root.path());
        dirs.channelPlanDir = library;
        dirs.tempDir = temp;
        WriteBytes(JoinPath(library, "b.c12"), kPlan, sizeof kPlan - 1);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static Scratch scratch;
    const char* bytes = reinterpret_cast<const char*>(data);

    // As a group file naming library plans, one of which is the input itself.
    const QString groupPath = JoinPath(scratch.root.path(), "input.t12");
    WriteBytes(groupPath, bytes, size);
    WriteBytes(JoinPath(scratch.library, "a.c12"), bytes, size);
    PlanGroup group(scratch.dirs);
    (void)ReadGroupFile(groupPath, {"a.c12", "b.c12"}, group);
    group.ClearGroup();

    // As the working copy of a member, beside a sound plan.
    WriteBytes(JoinPath(scratch.temp, "a.c12"), bytes, size);
    WriteBytes(JoinPath(scratch.temp, "b.c12"), kPlan, sizeof kPlan - 1);
    QString recordPath;
    (void)MakeGroupImage({"a.c12", "b.c12"}, scratch.dirs, recordPath);
    return 0;
}
