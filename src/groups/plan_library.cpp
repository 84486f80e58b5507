#include "groups/plan_library.h"

#include <QDir>

#include "base/file_utils.h"
#include "base/settings.h"

namespace korvex {

std::vector<QString> LibraryPlanNames(const QString& directory) {
    // Only files: a folder that happens to end in ".c12" is no plan and would only earn the
    // technician an "Incorrect Format File".
    const QDir library(directory, QStringLiteral("*.c12"), QDir::Name | QDir::IgnoreCase,
                       QDir::Files);
    const QStringList entries = library.entryList();
    return {entries.begin(), entries.end()};
}

std::optional<QString> FindLibraryName(const std::vector<QString>& libraryNames,
                                       const QString& name, Qt::CaseSensitivity sensitivity) {
    for (const QString& entry : libraryNames) {
        if (entry == name) {
            return entry;
        }
    }
    if (sensitivity == Qt::CaseSensitive) {
        return std::nullopt;
    }
    for (const QString& entry : libraryNames) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0) {
            return entry;
        }
    }
    return std::nullopt;
}

QString LibraryPlanPath(const WorkDirectories& dirs, const QString& name) {
    return JoinPath(dirs.channelPlanDir, name);
}

}  // namespace korvex
