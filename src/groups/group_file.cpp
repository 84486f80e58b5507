#include "groups/group_file.h"

#include <QFile>
#include <QFileInfo>
#include <string>

#include "base/error_table.h"
#include "base/file_banner.h"
#include "base/line_reader.h"
#include "base/text_writer.h"
#include "groups/plan_library.h"

namespace korvex {
namespace {

constexpr std::size_t kPieceSize = 79;

// A member line names a plan by its bare file name. It is used only once it matched a
// library entry, so a name such as "../x.c12" can never reach a path.
QString MemberName(std::string piece) {
    // Only a line break is cut: the last line of a file may have none, and its last letter
    // belongs to the name.
    if (!piece.empty() && piece.back() == '\n') {
        piece.pop_back();
    }
    return QFile::decodeName(QByteArray::fromStdString(piece));
}

}  // namespace

Result WriteGroupFile(const QString& path, const std::vector<QString>& members) {
    if (const Result count = CheckMemberCount(members); !count) {
        return count;
    }
    TextFileWriter writer;
    if (!writer.Open(path, TextFileWriter::Mode::Atomic)) {
        return err::kCannotCreateFile;
    }
    writer.Write(kFileBanner);
    writer.Write("[CHANNEL PLANS]\n[FILES]\n");
    for (const QString& member : members) {
        writer.Write(QFile::encodeName(member).toStdString());
        writer.Write("\n");
    }
    writer.Write("[END]");
    return writer.Commit() ? Result() : Result(err::kCannotCreateFile);
}

Result ReadGroupFile(const QString& path, const std::vector<QString>& libraryNames,
                     PlanGroup& group) {
    LineReader reader(path);
    if (!reader.IsOpen()) {
        // Said, not passed over: the technician chose this file and would see nothing happen.
        return err::kUnableToOpenFile;
    }
    bool inNames = false;
    Result firstFailure;
    int lines = 0;
    std::string piece;
    while (reader.ReadPiece(kPieceSize, piece)) {
        if (++lines > kMaxGroupFileLines) {
            return err::kUnableToOpenFile;
        }
        if (piece.starts_with("[END]")) {
            break;
        }
        if (!inNames) {
            if (piece.starts_with("[FILES]")) {
                group.ClearGroup();
                inNames = true;
            }
            continue;
        }
        const QString name = MemberName(piece);
        if (const auto libraryName = FindLibraryName(libraryNames, name, Qt::CaseInsensitive)) {
            const Result joined = group.JoinFromLibrary(*libraryName, name);
            if (!joined && firstFailure) {
                firstFailure = joined;
            }
        }
    }
    if (!firstFailure) {
        return firstFailure;
    }
    group.SetGroupName(QFileInfo(path).fileName());
    return {};
}

}  // namespace korvex
