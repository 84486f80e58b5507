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
// The main program a new instrument runs: the one the demo upgrade file to 2.15 carries.
constexpr char kDemoProgram[] = ":/demo/215.kv12";
// The record that begins the program area in an upgrade file; the records before it are
// for the plan sector.
constexpr char kProgramSegmentRecord[] = ":0200000290006C";

// The text's lines without their line ends, blank lines left out.
std::vector<std::string> Lines(const QByteArray& text) {
    std::vector<std::string> lines;
    for (const QByteArray& line : text.split('\n')) {
        const QByteArray trimmed = line.trimmed();
        if (!trimmed.isEmpty()) {
            lines.push_back(trimmed.toStdString());
        }
    }
    return lines;
}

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
    const WorkDirectories dirs{folder, folder, folder, folder, folder};
    QString recordPath;
    if (!MakeGroupImage(members, dirs, recordPath)) {
        return {};
    }
    QFile records(recordPath);
    return records.open(QIODevice::ReadOnly) ? records.readAll() : QByteArray();
}

// The demo program's "*FL" commands, as an upgrade that keeps the plans sends them: from the
// program segment on.
std::vector<std::string> DemoProgramCommands() {
    QFile file(QString::fromLatin1(kDemoProgram));
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    std::vector<std::string> commands;
    bool inProgram = false;
    for (const std::string& record : Lines(file.readAll())) {
        inProgram = inProgram || record == kProgramSegmentRecord;
        if (inProgram) {
            commands.push_back(std::string(cmd::kFlashRecordPrefix) + record);
        }
    }
    return commands;
}

// The group and the program, programmed as the loader programs them when they are sent.
FlashMemory ProgrammedFlash() {
    SimulatorState state;
    StartProgram(state, ProgramState::Loader);
    const CommandRegistry firmware = FirmwareCommands();
    firmware.Execute(state, std::string(cmd::kEraseSectorPrefix) + "0");
    for (const std::string& command : Lines(DemoRecords())) {
        firmware.Execute(state, command);
    }
    for (const std::string& command : DemoProgramCommands()) {
        firmware.Execute(state, command);
    }
    return state.flash;
}

}  // namespace

const FlashMemory& DemoFlash() {
    static const FlashMemory flash = ProgrammedFlash();
    return flash;
}

}  // namespace korvex
