#pragma once

#include <optional>
#include <vector>

#include <QString>
#include <QtGlobal>

#include "base/settings.h"

namespace korvex {

// Member and library names compare the way the platform's file system compares file names:
// two names that compare equal are one file.
#if defined(Q_OS_WIN) || defined(Q_OS_DARWIN)
inline constexpr Qt::CaseSensitivity kFileNameCase = Qt::CaseInsensitive;
#else
inline constexpr Qt::CaseSensitivity kFileNameCase = Qt::CaseSensitive;
#endif

// The plan files ("*.c12", extension in any case) of the library directory by bare name as
// stored, sorted the way a file list shows them (case ignored). A missing directory lists
// nothing.
std::vector<QString> LibraryPlanNames(const QString& directory);

// The library entry `name` refers to: the entry spelt exactly so, else, when `sensitivity`
// ignores case, the first entry that differs from it only in case.
std::optional<QString> FindLibraryName(const std::vector<QString>& libraryNames,
                                       const QString& name, Qt::CaseSensitivity sensitivity);

// The library file of a bare plan name: the channel-plan directory joined with the name.
QString LibraryPlanPath(const WorkDirectories& dirs, const QString& name);

}  // namespace korvex
