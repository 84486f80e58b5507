#include "simulator/demo_flash.h"

#include <QFile>
#include <QTemporaryDir>

#include "base/conversions.h"
#include "base/file_banner.h"
#include "groups/group_image.h"
#include "link/commands.h"
#include "simulator/command_set.h"

namespace korvex {
namespace {

struct DemoChannel {
    std::string name;
    double carrier;
    double bandwidth;
    bool digital;
    const char* symbolRate;
    const char* system;
    const char* modulation;
};

std::string PlanText(const std::string& name, const std::vector<DemoChannel>& channels) {
    std::string text = std::string(kFileBanner) + "CHANNEL PLAN(1)\n";
    text += "CHANNEL8(" + name + ",PAL,FM,5.50," + std::to_string(channels.size()) + ",1)\n";
    text += "ORDER(1)\n[CHANNELS_OFFSET]\n";
    int number = 0;
    for (const DemoChannel& c : channels) {
        const double centre = c.carrier + c.bandwidth / 2 - 1.25;
        text += std::to_string(++number) + "," + c.name + "," + FormatFixed(c.carrier, 2) + "," +
                FormatFixed(centre, 2) + ",0.0," + FormatFixed(c.bandwidth, 1) + ",ON," +
                (c.digital ? "DIGITAL," : "ANALOG,") + c.symbolRate + "," + c.system + "," +
                c.modulation + ",AUTO,PAL/BG\n";
    }
    return text;
}

// UHF channels 21 to 69: 8 MHz apart, DVB-T.
std::string TerrestrialPlan() {
    std::vector<DemoChannel> channels;
    for (int channel = 21; channel <= 69; ++channel) {
        const double carrier = 471.25 + 8.0 * (channel - 21);
        channels.push_back(
            {"C" + std::to_string(channel), carrier, 8.0, true, "6875", "DVB-T", "QAM64"});
    }
    return PlanText("UHF", channels);
}

// Analog band III channels E5 to E12 (7 MHz), then hyperband S21 to S41 in DVB-C.
std::string CablePlan() {
    std::vector<DemoChannel> channels;
    for (int channel = 5; channel <= 12; ++channel) {
        channels.push_back({"E" + std::to_string(channel), 175.25 + 7.0 * (channel - 5), 7.0, false,
                            "6875", "DVB", "QAM16"});
    }
    for (int channel = 21; channel <= 41; ++channel) {
        channels.push_back({"S" + std::to_string(channel), 303.25 + 8.0 * (channel - 21), 8.0, true,
                            "6900", "DVB-C", "QAM256"});
    }
    return PlanText("CABLE", channels);
}

bool WriteFile(const QString& path, const std::string& text) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) &&
           file.write(text.data(), static_cast<qint64>(text.size())) ==
               static_cast<qint64>(text.size());
}

// The group made into its "*FL:" records by the program's own image builder, in a folder of
// its own that goes away afterwards.
QByteArray DemoRecords() {
    const QTemporaryDir scratch;
    const QString folder = scratch.path();
    if (!scratch.isValid() || !WriteFile(folder + "/uhf.c12", TerrestrialPlan()) ||
        !WriteFile(folder + "/cable.c12", CablePlan())) {
        return {};
    }
    const WorkDirectories dirs{folder, folder, folder, folder};
    QString recordPath;
    if (MakeGroupImage({"uhf.c12", "cable.c12"}, dirs, recordPath) != 0) {
        return {};
    }
    QFile records(recordPath);
    return records.open(QIODevice::ReadOnly) ? records.readAll() : QByteArray();
}

// The records programmed as the loader programs them when a group is sent.
FlashMemory ProgrammedFlash() {
    SimulatorState state;
    StartProgram(state, ProgramState::Loader);
    const CommandRegistry firmware = FirmwareCommands();
    firmware.Execute(state, std::string(cmd::kEraseSectorPrefix) + "0");
    for (const QByteArray& line : DemoRecords().split('\n')) {
        const QByteArray command = line.trimmed();
        if (!command.isEmpty()) {
            firmware.Execute(state, command.toStdString());
        }
    }
    return state.flash;
}

}  // namespace

const FlashMemory& DemoFlash() {
    static const FlashMemory flash = ProgrammedFlash();
    return flash;
}

}  // namespace korvex
