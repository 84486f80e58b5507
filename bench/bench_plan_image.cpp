#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "base/file_utils.h"
#include "base/settings.h"
#include "plans/plan_image.h"

using namespace korvex;

namespace {

constexpr int kPlans = 10;
constexpr int kChannelsPerPlan = 140;

// The largest group the instrument takes, merged as the group editor writes it.
QByteArray FullTransmitGroup() {
    const QByteArray separator = "#=====================================\r\n";
    QByteArray text = separator + "KORVEX Vantage S:    PC REMOTE PROGRAM\r\n" + separator;
    text += "CHANNEL PLAN(" + QByteArray::number(kPlans) + ")\r\n";
    for (int p = 0; p < kPlans; ++p) {
        text += "CHANNEL8(EU-" + QByteArray::number(p) + ",PAL,FM,5.50," +
                QByteArray::number(kChannelsPerPlan) + "," + QByteArray::number(p) + ")\r\n";
    }
    text += separator;
    for (int p = 0; p < kPlans; ++p) {
        text += "ORDER(" + QByteArray::number(p) + ")\r\n";
        for (int c = 1; c <= kChannelsPerPlan; ++c) {
            text += QByteArray::number(c) + ",C" + QByteArray::number(c) + "," +
                    QByteArray::number(47.75 + 8 * c, 'f', 2) + ",0.00,-0.5,8.0,ON,DIGITAL,6875," +
                    "DVB-C,QAM64,10 dB,PAL/BG\r\n";
        }
        text += separator;
    }
    return text;
}

}  // namespace

// Converting a full group (10 plans of 140 channels) into the image and its "*FL:" records:
// what the technician waits for between "Transmit" and the warning dialog.
static void BM_BuildPlanImageFullGroup(benchmark::State& state) {
    QTemporaryDir directory;
    WorkDirectories dirs;
    dirs.startDir = QDir::toNativeSeparators(directory.path());
    // The records go beside the group file ("full.grp" -> "full.hex"), so the input is
    // written once and stays as it is for every iteration.
    const QString groupPath = JoinPath(dirs.startDir, "full.grp");
    QFile group(groupPath);
    if (!directory.isValid() || !group.open(QIODevice::WriteOnly) ||
        group.write(FullTransmitGroup()) < 0) {
        state.SkipWithError("cannot write the transmit group file");
        return;
    }
    group.close();
    for (auto _ : state) {
        ImageConverterState converter;
        if (BuildPlanImage(converter, groupPath, dirs) != 1 ||
            WritePlanImageRecords(converter, groupPath, dirs) != 1) {
            state.SkipWithError("conversion failed");
            return;
        }
    }
}
BENCHMARK(BM_BuildPlanImageFullGroup)->Unit(benchmark::kMillisecond);
