// Plan files and transmit group files as the plans module reads them: any bytes must neither
// crash nor hang the plan readers, and the image builder must either fail or write records.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>

#include "base/file_utils.h"
#include "base/settings.h"
#include "plans/plan_file.h"
#include "plans/plan_image.h"
#include "plans/plan_reading.h"

using namespace korvex;

namespace {

// One scratch directory for the whole run; it is also the start directory, so "send.pro"
// lands in its temp subdirectory.
struct Scratch {
    QTemporaryDir root;
    WorkDirectories dirs;

    Scratch() { dirs.startDir = QDir::toNativeSeparators(root.path()); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static Scratch scratch;
    const QString path = JoinPath(scratch.dirs.startDir, "input.hex");
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            return 0;
        }
        file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    }

    (void)IsChannelPlanFile(path);
    ChannelPlan plan;
    (void)LoadPlanFile(path, plan);
    (void)ReadPlan(path);

    ImageConverterState state;
    if (BuildPlanImage(state, path, scratch.dirs) == 1) {
        (void)WritePlanImageRecords(state, path, scratch.dirs);
    }
    return 0;
}
