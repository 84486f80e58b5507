#pragma once

#include <memory>
#include <optional>

#include <QString>
#include <QStringList>

#include "link/hid_port.h"

namespace korvex {

// "--simulate" gives the default simulation directory, "--simulate=DIR" gives DIR; nothing
// when the option is absent.
std::optional<QString> SimulationDirectoryFromArguments(const QStringList& arguments);

// Where the simulated instrument keeps its memory when no directory is given.
QString DefaultSimulationDirectory();

// A port to the simulated instrument whose memory lives in `directory` (created and filled
// with demo content when new).
std::unique_ptr<HidPort> MakeSimulatedPort(const QString& directory);

// The port the program and the command-line tool talk through: the simulated instrument with
// "--simulate[=DIR]" among the arguments, real USB HID devices otherwise.
std::unique_ptr<HidPort> PortFromArguments(const QStringList& arguments);

}  // namespace korvex
