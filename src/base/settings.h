#pragma once

#include <map>
#include <string>

#include <QString>
#include <QStringList>

namespace korvex {

// The folders a core operation works in. Held with native separators and no final one.
// Windows and command-line commands hand these to the core; the core never looks them up.
struct WorkDirectories {
    QString startDir;        // the current directory when the program started
    QString channelPlanDir;  // library of .c12 plan files
    QString firmwareDir;     // upgrade files (*.kv12)
    QString tempDir;         // working copies of a group's plans
    QString loggersDir;      // where received loggers are kept
};

// The kinds of file a technician opens and saves; each has its own recent-files list and
// remembers the folder its dialogs used last.
enum class FileKind { Plan, Group, Logger, Upgrade, Csv, Pdf, Picture };

// The process-wide settings: the work directories and the port name kept in "st.stg", the
// loggers folder, recent files and last folders kept beside it (program_settings.h).
struct Settings : WorkDirectories {
    std::string portName = "1";
    std::map<FileKind, QStringList> recentFiles;  // newest first
    std::map<FileKind, QString> lastFolders;
    // The run works against the simulated instrument (--simulate): windows and reports say so.
    bool simulated = false;
};

Settings& CurrentSettings();

}  // namespace korvex
