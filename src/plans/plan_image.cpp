/*
 * Builds the plan image text from a transmit group file. Each piece read goes to ImageBuilder, and
 * the collected hex is written to send.pro only when the builder reports the image complete. Every
 * failure path goes through FailBuild, which deletes send.pro.
 */
#include "plans/plan_image.h"

#include <string>
#include <string_view>

#include "base/file_utils.h"
#include "base/line_reader.h"
#include "base/text_writer.h"
#include "plans/image_builder.h"

namespace korvex {
namespace {

constexpr std::size_t kPieceChars = 149;

// A stale image must never be picked up by the record writer after a failed build.
int FailBuild(const WorkDirectories& dirs) {
    DeleteFile(PlanImagePath(dirs));
    return 0;
}

}  // namespace

QString PlanImagePath(const WorkDirectories& dirs) {
    return WorkPath(dirs, kTempWork) + QStringLiteral("send.pro");
}

int BuildPlanImage(ImageConverterState& state, const QString& transmitGroupPath,
                   const WorkDirectories& dirs) {
    LineReader reader(transmitGroupPath);
    TextFileWriter writer;
    if (!reader.IsOpen() || !CreateWorkPath(dirs, kTempWork) ||
        !writer.Open(PlanImagePath(dirs), TextFileWriter::Mode::Atomic)) {
        return FailBuild(dirs);
    }
    // The builder resets the caller's state when it is constructed, so values from an earlier
    // conversion do not carry over.
    ImageBuilder builder(state);
    std::string piece;
    while (reader.ReadPiece(kPieceChars, piece)) {
        if (!builder.TakeLine(piece)) {
            return FailBuild(dirs);
        }
    }
    if (!builder.IsComplete()) {
        return FailBuild(dirs);
    }
    writer.Write(builder.HexImage());
    return writer.Commit() ? 1 : FailBuild(dirs);
}

}  // namespace korvex
