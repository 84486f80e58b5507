#pragma once

#include <string>

#include <QString>

namespace korvex {

// The folders a core operation works in. Held with native separators and no final one.
// Windows and command-line commands hand these to the core; the core never looks them up.
struct WorkDirectories {
    QString startDir;        // the current directory when the program started
    QString channelPlanDir;  // library of .c12 plan files
    QString firmwareDir;     // upgrade files (*.kv12)
    QString tempDir;         // working copies of a group's plans
};

// The process-wide settings: the work directories and the port name kept in "st.stg".
struct Settings : WorkDirectories {
    std::string portName = "1";
};

Settings& CurrentSettings();

}  // namespace korvex
