#pragma once

#include <vector>

#include <QString>

namespace korvex {

// One upgrade file of the firmware folder and the version entry the upgrade window lists.
struct UpgradeFile {
    QString fileName;
    QString versionEntry;
};

// The version entry of an upgrade file: "VERSION KV12 : " + the name's first character + "."
// + the rest of the name up to its first ".": 215.kv12 gives "VERSION KV12 : 2.15".
QString VersionEntry(const QString& fileName);

// Whether the text after the first "." of the name is "kv12", letter case included.
bool HasUpgradeExtension(const QString& fileName);

// The files of `firmwareDir` matching "*.kv12", in name order, with their version entries.
// Nothing when the folder holds none or does not exist.
std::vector<UpgradeFile> ListUpgradeFiles(const QString& firmwareDir);

}  // namespace korvex
