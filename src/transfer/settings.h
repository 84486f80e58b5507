#pragma once

#include <string>

#include <QString>

namespace korvex {

// The process-wide settings. Directories are held with native separators and no final one.
struct Settings {
    QString startDir;        // the current directory when the program started
    QString channelPlanDir;  // library of .c12 plan files
    QString firmwareDir;     // upgrade files (*.kv12)
    QString tempDir;         // working copies of a group's plans
    std::string portName = "1";
};

Settings& CurrentSettings();

}  // namespace korvex
