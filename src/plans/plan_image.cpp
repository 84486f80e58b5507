#include "plans/plan_image.h"

#include <string>
#include <string_view>

#include "plans/image_builder.h"
#include "transfer/file_utils.h"
#include "transfer/line_reader.h"
#include "transfer/text_writer.h"

namespace korvex {
namespace {

constexpr std::size_t kPieceChars = 149;

// A stale image must never be picked up by the record writer after a failed build.
int FailBuild() {
    DeleteFile(PlanImagePath());
    return 0;
}

}  // namespace

QString PlanImagePath() {
    return WorkPath(kTempWork) + QStringLiteral("send.pro");
}

int BuildPlanImage(ImageConverterState& state, const QString& transmitGroupPath) {
    LineReader reader(transmitGroupPath);
    TextFileWriter writer;
    if (!reader.IsOpen() || !writer.Open(PlanImagePath(), TextFileWriter::Mode::Atomic)) {
        return FailBuild();
    }
    ImageBuilder builder(state);
    std::string piece;
    while (reader.ReadPiece(kPieceChars, piece)) {
        if (!builder.TakeLine(piece)) {
            return FailBuild();
        }
    }
    if (!builder.IsComplete()) {
        return FailBuild();
    }
    writer.Write(builder.HexImage());
    return writer.Commit() ? 1 : FailBuild();
}

}  // namespace korvex
