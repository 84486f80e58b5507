#include "simulator/demo_flash.h"

#include <QFile>
#include <QTemporaryDir>

#include "groups/group_image.h"
#include "link/commands.h"
#include "simulator/command_set.h"

namespace korvex {
namespace {

// The sample plans of the demo workspace, so the instrument holds the plans a new user sees.
constexpr const char* kDemoPlans[] = {"uhf-europe.c12", "cable-europe.c12"};

// The group made into its "*FL:" records by the program's own image builder, in a folder of
// its own that goes away afterwards.
QByteArray DemoRecords() {
    const QTemporaryDir scratch;
    const QString folder = scratch.path();
    std::vector<QString> members;
    for (const char* plan : kDemoPlans) {
        const QString name = QString::fromLatin1(plan);
        if (!scratch.isValid() || !QFile::copy(":/demo/" + name, folder + "/" + name)) {
            return {};
        }
        members.push_back(name);
    }
    const WorkDirectories dirs{folder, folder, folder, folder};
    QString recordPath;
    if (MakeGroupImage(members, dirs, recordPath) != 0) {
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
