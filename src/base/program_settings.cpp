/*
 * Keeps the loggers folder, each kind's recent files and its last-used folder in a key file beside
 * the start directory's settings file, and edits them in the process-wide settings. Reading and
 * writing both go through kKindKeys to pair each FileKind with its key, and reading fills in only
 * the values the file holds. The public helpers change CurrentSettings and then save the whole
 * file. Saving needs startDir, which start-up sets; until then it returns false and writes
 * nothing.
 */
#include "base/program_settings.h"

#include <QDir>
#include <QFileInfo>
#include <array>
#include <utility>

#include "base/file_utils.h"
#include "base/key_file.h"

namespace korvex {
namespace {

constexpr char kFoldersSection[] = "FOLDERS";
constexpr char kLoggersKey[] = "LOGGERS";
constexpr char kRecentSection[] = "RECENT";
constexpr char kLastFoldersSection[] = "LAST FOLDERS";

// The one table pairing each FileKind with its key, used for both reading and writing; a kind left
// out here would be neither read nor written.
constexpr std::array<std::pair<FileKind, const char*>, 7> kKindKeys = {{
    {FileKind::Plan, "PLAN"},
    {FileKind::Group, "GROUP"},
    {FileKind::Logger, "LOGGER"},
    {FileKind::Upgrade, "UPGRADE"},
    {FileKind::Csv, "CSV"},
    {FileKind::Pdf, "PDF"},
    {FileKind::Picture, "PICTURE"},
}};

// Paths are kept as UTF-8: this file is the program's own, read by nothing else.
QString PathOf(const std::string& value) {
    return QString::fromStdString(value);
}

std::string TextOf(const QString& path) {
    return path.toStdString();
}

// Builds each kind's list in file order, skipping empty values and duplicates and stopping at
// kMaxRecentFiles, so a hand-edited file with ten entries keeps its first eight. A kind with no
// usable value keeps the list it already had.
void TakeRecentFiles(const KeyFile& file, Settings& settings) {
    for (const auto& [kind, key] : kKindKeys) {
        QStringList paths;
        for (const std::string& value : file.Values(kRecentSection, key)) {
            if (!value.empty() && !paths.contains(PathOf(value)) &&
                paths.size() < kMaxRecentFiles) {
                paths.append(PathOf(value));
            }
        }
        if (!paths.isEmpty()) {
            settings.recentFiles[kind] = paths;
        }
    }
}

void TakeLastFolders(const KeyFile& file, Settings& settings) {
    for (const auto& [kind, key] : kKindKeys) {
        if (const auto folder = file.Value(kLastFoldersSection, key); folder && !folder->empty()) {
            settings.lastFolders[kind] = PathOf(*folder);
        }
    }
}

void Save() {
    (void)SaveProgramSettings();
}

}  // namespace

QString ProgramSettingsPath(const WorkDirectories& dirs) {
    return JoinPath(dirs.startDir, QLatin1String(kProgramSettingsFileName));
}

bool ReadProgramSettingsFile(const QString& path, Settings& settings) {
    const std::optional<KeyFile> file = ReadKeyFile(path);
    if (!file) {
        return false;
    }
    if (const auto loggers = file->Value(kFoldersSection, kLoggersKey);
        loggers && !loggers->empty()) {
        settings.loggersDir = PathOf(*loggers);
    }
    TakeRecentFiles(*file, settings);
    TakeLastFolders(*file, settings);
    return true;
}

bool WriteProgramSettingsFile(const QString& path, const Settings& settings) {
    std::vector<KeyLine> lines;
    // The loggers line is written even when empty; reading ignores an empty value, so the folder
    // then stays as start-up set it.
    lines.push_back({kFoldersSection, kLoggersKey, TextOf(settings.loggersDir)});
    for (const auto& [kind, key] : kKindKeys) {
        if (const auto found = settings.recentFiles.find(kind);
            found != settings.recentFiles.end()) {
            for (const QString& recent : found->second) {
                lines.push_back({kRecentSection, key, TextOf(recent)});
            }
        }
    }
    for (const auto& [kind, key] : kKindKeys) {
        if (const auto found = settings.lastFolders.find(kind);
            found != settings.lastFolders.end()) {
            lines.push_back({kLastFoldersSection, key, TextOf(found->second)});
        }
    }
    return WriteKeyFile(path, lines);
}

QStringList RecentFiles(FileKind kind) {
    const auto& recent = CurrentSettings().recentFiles;
    const auto found = recent.find(kind);
    return found == recent.end() ? QStringList() : found->second;
}

void AddRecentFile(FileKind kind, const QString& path) {
    QStringList& recent = CurrentSettings().recentFiles[kind];
    // Stored absolute with native separators, so one file reached through different relative paths
    // takes a single entry; removeAll before prepend moves an existing entry to the front instead
    // of adding a duplicate.
    const QString absolute = QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
    recent.removeAll(absolute);
    recent.prepend(absolute);
    // The list is newest first, so trimming from the end drops the oldest entries.
    while (recent.size() > kMaxRecentFiles) {
        recent.removeLast();
    }
    Save();
}

void ForgetRecentFile(FileKind kind, const QString& path) {
    const QString absolute = QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
    // operator[] creates an empty list for a kind not seen yet; the file is saved only when an
    // entry was actually removed.
    if (CurrentSettings().recentFiles[kind].removeAll(absolute) > 0) {
        Save();
    }
}

QString LastFolder(FileKind kind) {
    const auto& folders = CurrentSettings().lastFolders;
    const auto found = folders.find(kind);
    return found == folders.end() ? QString() : found->second;
}

void RememberFolderOf(FileKind kind, const QString& filePath) {
    const QString folder = QDir::toNativeSeparators(QFileInfo(filePath).absolutePath());
    QString& kept = CurrentSettings().lastFolders[kind];
    // Saving only on a change avoids rewriting the file each time a dialog reuses the same folder.
    if (kept != folder) {
        kept = folder;
        Save();
    }
}

bool SaveProgramSettings() {
    const Settings& settings = CurrentSettings();
    // Nothing is written while startDir is empty, which it stays until start-up sets it.
    if (settings.startDir.isEmpty()) {
        return false;
    }
    return WriteProgramSettingsFile(ProgramSettingsPath(settings), settings);
}

}  // namespace korvex
