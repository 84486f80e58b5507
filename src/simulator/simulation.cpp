#include "simulator/simulation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include "base/file_utils.h"
#include "base/settings_file.h"
#include "link/hidapi_port.h"
#include "simulator/simulated_port.h"

namespace korvex {
namespace {

constexpr char kOption[] = "--simulate";
constexpr char kOptionWithDirectory[] = "--simulate=";
constexpr char kDefaultFolder[] = "korvex12-simulator";
constexpr char kWorkspaceFolder[] = "workspace";
constexpr char kDemoLoader[] = "loaderF.hex";
constexpr const char* kDemoLibraryFiles[] = {"uhf-europe.c12", "cable-europe.c12", "demo.t12"};
// Made for the simulated instrument only: never for a real one.
constexpr const char* kDemoUpgradeFiles[] = {"215.kv12", "216.kv12"};

// Puts the demo file `name` into `dir` unless a file of that name is there already. Written
// afresh rather than copied, so that the user may edit it (the resource itself is read-only).
// True when the file is there afterwards.
bool PlaceDemoFile(const char* name, const QString& dir) {
    const QString path = JoinPath(dir, QLatin1String(name));
    if (QFileInfo::exists(path)) {
        return true;
    }
    QFile source(QStringLiteral(":/demo/") + QLatin1String(name));
    QFile target(path);
    if (!source.open(QIODevice::ReadOnly) ||
        !target.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        return false;
    }
    const QByteArray bytes = source.readAll();
    if (target.write(bytes) != bytes.size() || !target.flush()) {
        // A cut-off demo file would never be replaced: better none at all.
        target.remove();
        return false;
    }
    return true;
}

}  // namespace

std::optional<QString> SimulationDirectoryFromArguments(const QStringList& arguments) {
    for (const QString& argument : arguments) {
        if (argument == QLatin1String(kOption)) {
            return DefaultSimulationDirectory();
        }
        if (argument.startsWith(QLatin1String(kOptionWithDirectory))) {
            const QString directory = argument.mid(QLatin1String(kOptionWithDirectory).size());
            if (directory.isEmpty()) {
                return DefaultSimulationDirectory();
            }
            // Absolute now, so a later change of the current directory cannot move it.
            return QDir::toNativeSeparators(QFileInfo(directory).absoluteFilePath());
        }
    }
    return std::nullopt;
}

QString DefaultSimulationDirectory() {
    // Not under the application's own name: the program and the command-line tool share it.
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return QDir::toNativeSeparators(JoinPath(data, QString::fromLatin1(kDefaultFolder)));
}

std::unique_ptr<HidPort> MakeSimulatedPort(const QString& directory) {
    return std::make_unique<SimulatedPort>(directory);
}

std::unique_ptr<HidPort> PortFromArguments(const QStringList& arguments) {
    if (const std::optional<QString> directory = SimulationDirectoryFromArguments(arguments)) {
        auto port = std::make_unique<SimulatedPort>(*directory);
        port->Device().KeepJournal();
        return port;
    }
    return MakeHidapiPort();
}

QString PrepareDemoWorkspace(const QString& simulationDirectory) {
    const QString workspace = JoinPath(simulationDirectory, QLatin1String(kWorkspaceFolder));
    const QString settingsFile = JoinPath(workspace, QLatin1String(kSettingsFileName));
    // The settings file is written last, once every demo file is there: a workspace without one
    // is new, or its first start fell short, and gets whatever demo files it lacks.
    if (QFileInfo::exists(settingsFile)) {
        return workspace;
    }
    const QString library = JoinPath(workspace, QStringLiteral("Channel"));
    const QString firmware = JoinPath(workspace, QStringLiteral("Version"));
    const QString temp = JoinPath(workspace, QStringLiteral("Temp"));
    for (const QString& dir : {library, firmware, temp}) {
        QDir().mkpath(dir);
    }
    bool complete = PlaceDemoFile(kDemoLoader, workspace);
    for (const char* name : kDemoLibraryFiles) {
        complete = PlaceDemoFile(name, library) && complete;
    }
    for (const char* name : kDemoUpgradeFiles) {
        complete = PlaceDemoFile(name, firmware) && complete;
    }
    if (complete) {
        WriteSettingsFile(settingsFile, Settings{}.portName, library, firmware, temp);
    }
    return workspace;
}

void LoadSettingsFromArguments(const QStringList& arguments, const QString& programDir) {
    if (const std::optional<QString> directory = SimulationDirectoryFromArguments(arguments)) {
        LoadWorkspaceSettings(PrepareDemoWorkspace(*directory));
        CurrentSettings().simulated = true;
    } else {
        LoadSettings(programDir);
        CurrentSettings().simulated = false;
    }
}

}  // namespace korvex
