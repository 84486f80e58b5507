/*
 * Derives firmware versions from upgrade file names and lists the firmware folder's upgrade files
 * with their version entries, the same derived version being compared with the instrument's answer
 * to mark the installed one.
 */
#include "firmware/upgrade_files.h"

#include <QDir>

namespace korvex {

QString FirmwareVersion(const QString& fileName) {
    const QString major = fileName.left(1);
    const qsizetype dot = fileName.indexOf(QLatin1Char('.'));
    // The minor part runs from the second character to the first dot: "215.kv12" has its dot at 3,
    // so mid(1, 2) gives "15"; with no dot, -1 takes the rest of the name.
    const QString minor = fileName.mid(1, dot < 0 ? -1 : dot - 1);
    return major + QLatin1Char('.') + minor;
}

QString VersionEntry(const QString& fileName) {
    return QStringLiteral("VERSION KV12 : ") + FirmwareVersion(fileName);
}

bool IsInstalledVersion(const QString& fileName, const QString& mainVersion) {
    const QStringList words = mainVersion.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    return words.size() >= 2 && words.first() == QLatin1String("VERSION") &&
           words.last() == FirmwareVersion(fileName);
}

bool HasUpgradeExtension(const QString& fileName) {
    const qsizetype dot = fileName.indexOf(QLatin1Char('.'));
    // The whole remainder after the first dot must match, so "215.kv12.bak" is refused.
    return dot >= 0 && fileName.mid(dot + 1) == QLatin1String("kv12");
}

std::vector<UpgradeFile> ListUpgradeFiles(const QString& firmwareDir) {
    std::vector<UpgradeFile> files;
    if (firmwareDir.isEmpty()) {
        return files;
    }
    const QStringList names =
        QDir(firmwareDir).entryList({QStringLiteral("*.kv12")}, QDir::Files, QDir::Name);
    for (const QString& name : names) {
        files.push_back({name, VersionEntry(name)});
    }
    return files;
}

}  // namespace korvex
