#include "plans/plan_file.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "base/file_banner.h"
#include "base/line_reader.h"
#include "base/text_writer.h"
#include "plans/plan_text.h"

namespace korvex {
namespace {

constexpr std::size_t kPieceChars = 79;
constexpr int kMaxFileLines = 201;
constexpr int kMinChannelCommas = 9;
constexpr std::size_t kPlanLineFieldsStart = 9;  // the character after "CHANNEL8("

std::string PlanLine(const ChannelPlan& plan, int count) {
    return "CHANNEL8(" + plan.name + ",PAL," + plan.audioMode + "," + plan.audioFrequency + "," +
           std::to_string(count) + ",1)\n";
}

std::string ChannelLine(int number, const ChannelRow& row) {
    std::string line = std::to_string(number);
    for (const std::string& field : row.fields) {
        line += ',';
        line += field;
    }
    line += ",PAL/BG\n";
    return line;
}

// The plan line is read by the positions of ',' and ')' after the opening parenthesis:
// name, (ignored), audio mode, audio frequency, channel count.
void ReadPlanLine(std::string_view line, ChannelPlan& plan, int& wantedCount) {
    std::vector<std::size_t> marks;
    for (std::size_t i = kPlanLineFieldsStart; i < line.size(); ++i) {
        if (line[i] == ',' || line[i] == ')') {
            marks.push_back(i);
        }
    }
    const auto between = [&](std::size_t from, std::size_t to) {
        return std::string(line.substr(from, to - from));
    };
    if (marks.size() > 0) {
        plan.name = between(kPlanLineFieldsStart, marks[0]);
    }
    if (marks.size() > 2) {
        const std::string mode = between(marks[1] + 1, marks[2]);
        if (mode == "FM" || mode == "AM") {
            plan.audioMode = mode;
        }
    }
    if (marks.size() > 3) {
        plan.audioFrequency = between(marks[2] + 1, marks[3]);
    }
    if (marks.size() > 4) {
        // A count that is not a number can never be met; the editor holds at most
        // kMaxChannels rows whatever the file claims.
        wantedCount = ParseWholeNumber(between(marks[3] + 1, marks[4])).value_or(0);
        plan.channelCount = std::clamp(wantedCount, 0, kMaxChannels);
    }
}

// The eleven texts sit between the commas of a channel line; pieces[0] is the line's own
// number, which is ignored because rows follow the order of the file.
void FillRow(const std::vector<std::string_view>& pieces, ChannelRow& row) {
    const std::size_t fieldCount = std::min<std::size_t>(pieces.size() - 1, kChannelFieldCount);
    for (std::size_t k = 1; k <= fieldCount; ++k) {
        row.fields[k - 1] = std::string(pieces[k]);
    }
}

// Fills rows[index] from a channel line of at least nine commas, growing the rows by that one;
// false for a shorter line, which is skipped.
bool ReadChannelLine(std::string_view line, std::size_t index, std::vector<ChannelRow>& rows) {
    const std::vector<std::string_view> pieces = SplitAtCommas(WithoutLineBreak(line));
    if (pieces.size() - 1 < kMinChannelCommas) {
        return false;
    }
    if (rows.size() <= index) {
        rows.resize(index + 1);
    }
    FillRow(pieces, rows[index]);
    return true;
}

}  // namespace

bool SavePlanFile(const ChannelPlan& plan, const QString& path) {
    TextFileWriter writer;
    if (!writer.Open(path, TextFileWriter::Mode::Atomic)) {
        return false;
    }
    // The plan line must announce exactly the channel lines that follow.
    const int count = std::clamp(plan.channelCount, 0, static_cast<int>(plan.rows.size()));
    writer.Write(kFileBanner);
    writer.Write("CHANNEL PLAN(1)\n");
    writer.Write(PlanLine(plan, count));
    writer.Write("ORDER(1)\n[CHANNELS_OFFSET]\n");
    for (int i = 0; i < count; ++i) {
        writer.Write(ChannelLine(i + 1, plan.rows[static_cast<std::size_t>(i)]));
    }
    return writer.Commit();
}

bool LoadPlanFile(const QString& path, ChannelPlan& plan) {
    LineReader reader(path);
    if (!reader.IsOpen()) {
        return false;
    }
    int wantedCount = plan.channelCount;
    int accepted = 0;
    bool inChannels = false;
    std::string piece;
    for (int lines = 0; lines < kMaxFileLines && reader.ReadPiece(kPieceChars, piece); ++lines) {
        if (!inChannels) {
            if (piece.starts_with("[CHANNELS_")) {
                inChannels = true;
            } else if (piece.starts_with("CHANNEL8")) {
                ReadPlanLine(piece, plan, wantedCount);
            }
            continue;
        }
        if (accepted == kMaxChannels) {
            break;  // more channels than the editor can hold: the load is incomplete
        }
        if (!ReadChannelLine(piece, static_cast<std::size_t>(accepted), plan.rows)) {
            continue;
        }
        ++accepted;
        if (accepted == wantedCount) {
            return true;
        }
    }
    return false;
}

bool IsChannelPlanFile(const QString& path) {
    LineReader reader(path);
    std::string piece;
    for (int lines = 0; lines < kMaxFileLines && reader.ReadPiece(kPieceChars, piece); ++lines) {
        if (piece.starts_with("[CHANNELS_")) {
            return true;
        }
    }
    return false;
}

}  // namespace korvex
