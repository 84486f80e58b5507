/*
 * Builds the program's file and folder names from the configured start directory: work subfolders,
 * numbered temporary files, changed extensions and shortened captions. WorkPath resolves a kind to
 * a folder, TempFileName and FreeTempFileName put numbered names inside it, and CreateWorkPath
 * makes that folder on disk. CopyTextFile streams pieces from a LineReader into an atomic
 * TextFileWriter. The remaining helpers wrap Qt file queries.
 */
#include "base/file_utils.h"

#include <QDir>
#include <QFileInfo>
#include <array>

#include "base/line_reader.h"
#include "base/text_writer.h"

namespace korvex {
namespace {

struct TempNameFormat {
    const char* stem;
    const char* extension;
};

// Indexed by TempNameKind, so this order must stay kLoggerTemp through kChannelTrace.
constexpr std::array<TempNameFormat, 6> kTempNames = {{
    {"temp", ".log"},
    {"prtemp", ".log"},
    {"print", ".txt"},
    {"file", ".tmp"},
    {"updt", ".log"},
    {"chnl", ".log"},
}};

const QChar kSep = QDir::separator();

QString WorkSubdirectory(int kind) {
    switch (kind) {
        case kChannelWork:
            return QStringLiteral("channel");
        case kTempWork:
            return QStringLiteral("temp");
        case kVersionWork:
            return QStringLiteral("version");
        default:
            return {};
    }
}

}  // namespace

QString JoinPath(const QString& dir, const QString& name) {
    // An empty dir yields the name alone, and a dir that already ends in either separator gets no
    // second one.
    if (dir.isEmpty() || dir.endsWith(kSep) || dir.endsWith(QLatin1Char('/'))) {
        return dir + name;
    }
    return dir + kSep + name;
}

QString WorkPath(const WorkDirectories& dirs, int kind) {
    if (kind == kStartWork) {
        // Joining with an empty name adds only the trailing separator, unless startDir is empty or
        // already ends in one.
        return JoinPath(dirs.startDir, QString());
    }
    const QString sub = WorkSubdirectory(kind);
    if (sub.isEmpty()) {
        return dirs.startDir;
    }
    return JoinPath(dirs.startDir, sub) + kSep;
}

bool CreateWorkPath(const WorkDirectories& dirs, int kind) {
    return QDir().mkpath(WorkPath(dirs, kind));
}

QString TempFileName(int kind, int number, const QString& directory) {
    // A kind outside the table returns the directory alone, not a file name.
    if (kind < 0 || kind >= static_cast<int>(kTempNames.size())) {
        return directory;
    }
    const TempNameFormat& format = kTempNames[static_cast<std::size_t>(kind)];
    // %.2d pads to at least two digits: kind 4 with number 3 gives "updt03.log", and number 123
    // gives "updt123.log". toLower touches only the new name, never the directory.
    const QString name = QString::asprintf("%s%.2d%s", format.stem, number, format.extension);
    return directory + name.toLower();
}

QString FreeTempFileName(const WorkDirectories& dirs, int kind) {
    const QString dir = WorkPath(dirs, kTempWork);
    // The count has no upper bound; the loop ends only at the first number whose file does not
    // exist.
    for (int number = 0;; ++number) {
        const QString candidate = TempFileName(kind, number, dir);
        if (!FileExists(candidate)) {
            return candidate;
        }
    }
}

QString ReplaceExtension(const QString& path, int which) {
    // Only which 0 and 1 are known; any other value, or a path shorter than three characters,
    // comes back unchanged.
    const char* extension = which == 0 ? "hex" : which == 1 ? "kv8" : nullptr;
    if (extension == nullptr || path.size() < 3) {
        return path;
    }
    return path.left(path.size() - 3) + QLatin1String(extension);
}

QString ShortenPath(const QString& path, int limit) {
    if (path.size() <= limit) {
        return path;
    }
    // For "c:\data\plans\europe.c12" with limit 10, first is 2 and last is 13, giving "c:\" +
    // "..." + "\europe.c12". The result may still be longer than the limit.
    const qsizetype first = path.indexOf(kSep);
    const qsizetype last = path.lastIndexOf(kSep);
    // Without any separator the path is returned whole, however long it is.
    if (first < 0) {
        return path;
    }
    return path.left(first + 1) + QStringLiteral("...") + path.mid(last);
}

QString WindowTitle(int kind, const QString& path) {
    if (kind == 0) {
        return QStringLiteral("KORVEX-12 Datalogger: ") + ShortenPath(path, 30);
    }
    if (kind == 2) {
        return QStringLiteral("Channel Plan : ") + ShortenPath(path, 30);
    }
    return path;
}

std::string ValueAfterEquals(std::string_view line) {
    // Only the first '=' splits the line, so "a=b=c" gives "b=c".
    const auto equals = line.find('=');
    if (equals == std::string_view::npos) {
        return {};
    }
    std::string value(line.substr(equals + 1));
    // Only one final LF is removed; blanks are kept.
    if (!value.empty() && value.back() == '\n') {
        value.pop_back();
    }
    return value;
}

bool CopyTextFile(const QString& source, const QString& destination) {
    LineReader reader(source);
    if (!reader.IsOpen()) {
        return false;
    }
    TextFileWriter writer;
    if (!writer.Open(destination, TextFileWriter::Mode::Atomic)) {
        return false;
    }
    std::string piece;
    // Lines longer than 99 characters come in several pieces, which are written back to back, so
    // each line comes out whole.
    while (reader.ReadPiece(99, piece)) {
        writer.Write(piece);
    }
    // Write's results are not examined; Commit alone reports whether the copy succeeded.
    return writer.Commit();
}

void DeleteFile(const QString& path) {
    // QFile::remove's result is discarded, so deleting a missing file passes silently.
    QFile::remove(path);
}

bool FileExists(const QString& path) {
    return QFileInfo(path).isFile();
}

bool NameTaken(const QString& path) {
    const QFileInfo name(path);
    // exists follows a link and is false for a broken one; isSymLink covers that case.
    return name.exists() || name.isSymLink();
}

}  // namespace korvex
