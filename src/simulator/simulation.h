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
// "--simulate[=DIR]" among the arguments (keeping its journal in DIR), real USB HID devices
// otherwise.
std::unique_ptr<HidPort> PortFromArguments(const QStringList& arguments);

// The demo workspace of a simulation: the folder "workspace" in `simulationDirectory`, the
// start directory of every simulated run. A new workspace gets its own settings file and work
// folders, the demo loader in its start directory, and the sample plans and group in its plan
// library. Files already there are never replaced: the user may have changed them. Returns the
// workspace folder.
QString PrepareDemoWorkspace(const QString& simulationDirectory);

// Loads the process-wide settings the program and the command-line tool run with: with
// "--simulate[=DIR]" among the arguments those of DIR's demo workspace, so a demonstration
// never touches the technician's own folders and settings nor a real instrument's loader;
// otherwise the technician's own (`programDir`: the program file's folder).
void LoadSettingsFromArguments(const QStringList& arguments, const QString& programDir);

}  // namespace korvex
