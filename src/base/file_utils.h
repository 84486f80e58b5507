#pragma once

#include <string>
#include <string_view>

#include <QString>

#include "base/settings.h"

namespace korvex {

// Work directories under the start directory.
enum WorkPathKind { kChannelWork = 0, kTempWork = 2, kVersionWork = 6, kStartWork = 8 };

// Numbered temporary names: "temp%.2d.log", "prtemp%.2d.log", "print%.2d.txt",
// "file%.2d.tmp", "updt%.2d.log", "chnl%.2d.log".
enum TempNameKind {
    kLoggerTemp = 0,
    kPrintLoggerTemp = 1,
    kPrintText = 2,
    kScratchCopy = 3,
    kUpgradeTrace = 4,
    kChannelTrace = 5,
};

// `dir` followed by the native separator and `name`.
QString JoinPath(const QString& dir, const QString& name);

// The start directory with the kind's subdirectory (channel, temp, version), ending in a
// separator; the start directory itself for kind 8 (with a separator) and for any other kind
// (without). Only names the folder: nothing is created.
QString WorkPath(const WorkDirectories& dirs, int kind);

// Creates the folder of WorkPath when missing; false when it cannot be had.
bool CreateWorkPath(const WorkDirectories& dirs, int kind);

// `directory` (ending in a separator) followed by the kind's numbered name.
QString TempFileName(int kind, int number, const QString& directory);

// The first numbered name of the kind that does not exist yet in the temp work directory.
QString FreeTempFileName(const WorkDirectories& dirs, int kind);

// Overwrites the last three characters with "hex" (which 0) or "kv8" (which 1).
QString ReplaceExtension(const QString& path, int which);

// A path longer than `limit` becomes its first part, "..." and its last part, e.g.
// "c:\...\europe.c12".
QString ShortenPath(const QString& path, int limit);

// Window captions: kind 0 "KORVEX-12 Datalogger: path", kind 2 "Channel Plan : path".
QString WindowTitle(int kind, const QString& path);

// The text after the first "=" of a key=value line, without its line feed; empty without "=".
std::string ValueAfterEquals(std::string_view line);

// Copies a text file line by line. The destination is replaced whole or not at all; false
// when either file cannot be opened or the copy could not be written.
bool CopyTextFile(const QString& source, const QString& destination);

void DeleteFile(const QString& path);
bool FileExists(const QString& path);
// Whether anything bears that name: a file, a folder, or a symbolic link (even a broken one),
// so a file the program creates in a folder it was given never follows a link found there.
bool NameTaken(const QString& path);

}  // namespace korvex
