#pragma once

#include <string>

#include <QString>

#include "base/settings.h"

namespace korvex {

// The settings file kept in the start directory.
inline constexpr char kSettingsFileName[] = "st.stg";

// Takes the PORT, LIBRARY, VERSION and TEMP lines of a settings file into `settings`; a line
// with an empty value leaves its setting alone. False when the file cannot be opened.
bool ReadSettingsFile(const QString& path, Settings& settings);

// Writes the whole settings file, replacing the previous one only when every line reached the
// disk. False when the file could not be written.
bool WriteSettingsFile(const QString& path, const std::string& portName,
                       const QString& channelPlanDir, const QString& firmwareDir,
                       const QString& tempDir);

// Start-up: "." as decimal separator, the start directory, the default directories beside the
// program (or in the user's application-data folder), then the values kept in the start
// directory's settings file and in the program's own settings file beside it
// (program_settings.h). The working directories are created when missing.
void LoadSettings(const QString& programDir);

// Start-up in a workspace of its own (the simulated instrument's demo): the workspace is the
// start directory, holds the settings file and the default working directories.
void LoadWorkspaceSettings(const QString& workspaceDir);

}  // namespace korvex
