#pragma once

#include <vector>

#include <QString>

namespace korvex {

// One upgrade file of the firmware folder and the version entry the upgrade window lists.
struct UpgradeFile {
    QString fileName;
    QString versionEntry;
};

// The version an upgrade file's name carries: its first character, "." and the rest of the
// name up to its first ".": 215.kv12 gives "2.15".
QString FirmwareVersion(const QString& fileName);

// The version entry of an upgrade file: "VERSION KV12 : " + its version, e.g.
// "VERSION KV12 : 2.15".
QString VersionEntry(const QString& fileName);

// Whether the instrument runs the firmware of this upgrade file: `mainVersion` (the version
// answer as identified) is the main program's, "VERSION 2.15", with the file's version as its
// last word. A boot program's or loader's answer names no firmware.
bool IsInstalledVersion(const QString& fileName, const QString& mainVersion);

// Whether the text after the first "." of the name is "kv12", letter case included.
bool HasUpgradeExtension(const QString& fileName);

// The files of `firmwareDir` matching "*.kv12", in name order, with their version entries.
// Nothing when the folder holds none or does not exist.
std::vector<UpgradeFile> ListUpgradeFiles(const QString& firmwareDir);

}  // namespace korvex
