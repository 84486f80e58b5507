#include "simulator/simulation.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "base/file_utils.h"
#include "link/hidapi_port.h"
#include "simulator/simulated_port.h"

namespace korvex {
namespace {

constexpr char kOption[] = "--simulate";
constexpr char kOptionWithDirectory[] = "--simulate=";
constexpr char kDefaultFolder[] = "korvex12-simulator";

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
        return MakeSimulatedPort(*directory);
    }
    return MakeHidapiPort();
}

}  // namespace korvex
