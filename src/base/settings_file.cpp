#include "base/settings_file.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <clocale>
#include <string_view>

#include "base/file_banner.h"
#include "base/file_utils.h"
#include "base/line_reader.h"
#include "base/program_settings.h"
#include "base/text_writer.h"

namespace korvex {
namespace {

constexpr std::size_t kPieceSize = 79;

// Paths travel through the file in the system's 8-bit encoding, as the file is 8-bit text.
QString PathFromFile(const std::string& value) {
    return QString::fromLocal8Bit(value);
}

std::string PathForFile(const QString& path) {
    return path.toLocal8Bit().toStdString();
}

void TakeLine(const std::string& line, Settings& settings) {
    const std::string value = ValueAfterEquals(line);
    if (value.empty()) {
        return;
    }
    if (line.starts_with("PORT")) {
        settings.portName = value;
    } else if (line.starts_with("LIBRARY")) {
        settings.channelPlanDir = PathFromFile(value);
    } else if (line.starts_with("VERSION")) {
        settings.firmwareDir = PathFromFile(value);
    } else if (line.starts_with("TEMP")) {
        settings.tempDir = PathFromFile(value);
    }
}

bool HasLineBreak(const std::string& text) {
    return text.find_first_of("\r\n") != std::string::npos;
}

// Beside the program when its folder may be written to (a portable install), otherwise in
// the user's own application-data folder.
QString DefaultBaseDirectory(const QString& programDir) {
    // A real write tells more than the permission bits (access lists, read-only mounts).
    QTemporaryFile probe(QDir(programDir).filePath(QStringLiteral("write-probe-XXXXXX")));
    if (QFileInfo(programDir).isDir() && probe.open()) {
        return programDir;
    }
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

QString NativeJoin(const QString& dir, const QString& name) {
    return JoinPath(QDir::toNativeSeparators(dir), name);
}

// Start-up in `startDir`, whose settings file is read; the default work folders go into
// `baseDir`.
void LoadSettingsAt(const QString& startDir, const QString& baseDir) {
    std::setlocale(LC_NUMERIC, "C");
    Settings& settings = CurrentSettings();
    settings.startDir = QDir::toNativeSeparators(startDir);
    settings.channelPlanDir = NativeJoin(baseDir, QStringLiteral("Channel"));
    settings.firmwareDir = NativeJoin(baseDir, QStringLiteral("Version"));
    settings.tempDir = NativeJoin(baseDir, QStringLiteral("Temp"));
    settings.loggersDir = NativeJoin(baseDir, QStringLiteral("Loggers"));
    settings.portName = Settings{}.portName;
    settings.recentFiles.clear();
    settings.lastFolders.clear();
    ReadSettingsFile(JoinPath(settings.startDir, QLatin1String(kSettingsFileName)), settings);
    ReadProgramSettingsFile(ProgramSettingsPath(settings), settings);
    // A relative path (a file brought from another system) would create folders wherever the
    // program happens to start, so only absolute ones are created.
    for (const QString& dir :
         {settings.channelPlanDir, settings.firmwareDir, settings.tempDir, settings.loggersDir}) {
        if (QDir::isAbsolutePath(dir)) {
            QDir().mkpath(dir);
        }
    }
    for (const int kind : {kChannelWork, kTempWork, kVersionWork}) {
        CreateWorkPath(settings, kind);
    }
}

}  // namespace

bool ReadSettingsFile(const QString& path, Settings& settings) {
    LineReader reader(path);
    if (!reader.IsOpen()) {
        return false;
    }
    std::string line;
    // The file is read in 79-character pieces, but a directory can be longer than that: its
    // pieces are joined so the setting gets the whole path rather than a truncated one
    // (which start-up would then create).
    while (ReadWholeLine(reader, kPieceSize, line)) {
        TakeLine(line, settings);
    }
    return true;
}

bool WriteSettingsFile(const QString& path, const std::string& portName,
                       const QString& channelPlanDir, const QString& firmwareDir,
                       const QString& tempDir) {
    const std::string library = PathForFile(channelPlanDir);
    const std::string version = PathForFile(firmwareDir);
    const std::string temp = PathForFile(tempDir);
    // A line break inside a value would add lines of its own to the file.
    for (const std::string* value : {&portName, &library, &version, &temp}) {
        if (HasLineBreak(*value)) {
            return false;
        }
    }
    TextFileWriter writer;
    if (!writer.Open(path, TextFileWriter::Mode::Atomic)) {
        return false;
    }
    writer.Write(kFileBanner);
    writer.Write("PORT=" + portName + "\n");
    writer.Write("LIBRARY=" + library + "\n");
    writer.Write("VERSION=" + version + "\n");
    writer.Write("TEMP=" + temp + "\n");
    writer.Write("[END]\n");
    return writer.Commit();
}

void LoadSettings(const QString& programDir) {
    LoadSettingsAt(QDir::currentPath(), DefaultBaseDirectory(programDir));
}

void LoadWorkspaceSettings(const QString& workspaceDir) {
    LoadSettingsAt(workspaceDir, workspaceDir);
}

}  // namespace korvex
