#pragma once

#include <QString>
#include <QStringList>

#include "base/settings.h"

namespace korvex {

// The settings the program keeps besides the eight lines of "st.stg": the loggers folder,
// the recent files and the folder each kind of file was last opened from or saved to. They
// live in a file of their own beside "st.stg", so that file stays as it always was.
inline constexpr char kProgramSettingsFileName[] = "korvex12.ini";

// At most this many recent files of each kind are kept.
constexpr int kMaxRecentFiles = 8;

// The file's path: beside "st.stg" in the start directory.
QString ProgramSettingsPath(const WorkDirectories& dirs);

// Takes the file's values into `settings` (a missing or empty value leaves its setting alone);
// false when the file cannot be opened.
bool ReadProgramSettingsFile(const QString& path, Settings& settings);
// Writes the whole file, replacing the previous one only when all of it reached the disk.
bool WriteProgramSettingsFile(const QString& path, const Settings& settings);

// Windows and command-line commands use these on the process-wide settings; each change is
// written at once (a failure to write leaves the change in force for this run only).
QStringList RecentFiles(FileKind kind);
// Puts `path` first in its kind's list (moving it up when it is there already).
void AddRecentFile(FileKind kind, const QString& path);
void ForgetRecentFile(FileKind kind, const QString& path);
// The folder a dialog for this kind of file opens in; empty when none was used yet.
QString LastFolder(FileKind kind);
// Remembers the folder of `filePath` for the kind's next dialog.
void RememberFolderOf(FileKind kind, const QString& filePath);
// Writes the process-wide settings into the file beside "st.stg"; false when it failed.
bool SaveProgramSettings();

}  // namespace korvex
