/*
 * Saves a channel plan as a single-plan text file and reads one back through PlanReader. The saved
 * file holds a plan count of one, the plan line, an ORDER line, the channel section and then one
 * line per channel. Loading and the format check read fixed-size pieces, at most
 * PlanReader::kMaxPieces of them, so a huge file is never read whole.
 */
#include "plans/plan_file.h"

#include <algorithm>
#include <string>

#include "base/error_table.h"
#include "base/file_banner.h"
#include "base/line_reader.h"
#include "base/text_writer.h"
#include "plans/plan_reading.h"
#include "plans/plan_text.h"

namespace korvex {

bool SavePlanFile(const ChannelPlan& plan, const QString& path) {
    TextFileWriter writer;
    if (!writer.Open(path, TextFileWriter::Mode::Atomic)) {
        return false;
    }
    // The plan line must announce exactly the channel lines that follow.
    const int count = std::clamp(plan.channelCount, 0, static_cast<int>(plan.rows.size()));
    writer.Write(kFileBanner);
    writer.Write("CHANNEL PLAN(1)\n");
    writer.Write(PlanLineText(plan, count, 1));
    writer.Write("ORDER(1)\n[CHANNELS_OFFSET]\n");
    // Channel lines are numbered from 1, while rows are indexed from 0.
    for (int i = 0; i < count; ++i) {
        writer.Write(ChannelLineText(i + 1, plan.rows[static_cast<std::size_t>(i)]));
    }
    return writer.Commit();
}

bool LoadPlanFile(const QString& path, ChannelPlan& plan) {
    LineReader reader(path);
    if (!reader.IsOpen()) {
        return false;
    }
    PlanReader planReader(plan);
    std::string piece;
    // Stops as soon as the announced count is met, so lines after the announced channels are never
    // read into the plan.
    for (int pieces = 0; pieces < PlanReader::kMaxPieces && !planReader.HasAllChannels() &&
                         reader.ReadPiece(PlanReader::kPieceChars, piece);
         ++pieces) {
        planReader.TakePiece(piece);
    }
    // A count of zero, or one the lines never reach, gives false even when rows were filled.
    return planReader.HasAllChannels();
}

bool IsChannelPlanFile(const QString& path) {
    LineReader reader(path);
    std::string piece;
    for (int pieces = 0;
         pieces < PlanReader::kMaxPieces && reader.ReadPiece(PlanReader::kPieceChars, piece);
         ++pieces) {
        if (piece.starts_with("[CHANNELS_")) {
            return true;
        }
    }
    return false;
}

Result CheckPlanFile(const QString& path) {
    // The open check comes first so that an unreadable file reports its own error, not a format
    // error.
    if (!LineReader(path).IsOpen()) {
        return err::kUnableToOpenFile;
    }
    return IsChannelPlanFile(path) ? Result() : Result(err::kIncorrectFormatFile);
}

}  // namespace korvex
