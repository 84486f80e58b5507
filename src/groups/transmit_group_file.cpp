#include "groups/transmit_group_file.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <string_view>

#include "base/error_table.h"
#include "base/file_banner.h"
#include "base/file_utils.h"
#include "base/line_reader.h"
#include "base/text_writer.h"
#include "groups/plan_group.h"

namespace korvex {
namespace {

constexpr std::size_t kPieceSize = 79;
// The plan line sits in the header of a plan file, well within its first lines.
constexpr int kPlanLineSearchLines = 20;

void EndLine(std::string& line) {
    if (line.empty() || line.back() != '\n') {
        line.push_back('\n');
    }
}

// CHANNEL8(name,PAL,FM,5.50,count,1) with its last field replaced by the member's position.
// A line not of that shape is carried as it stands: the image builder still finds its name,
// audio and count fields by their commas, and the header's plan count stays true.
std::string NumberedPlanLine(std::string line, int member) {
    const std::size_t close = line.find(')');
    const std::size_t comma = close == std::string::npos ? close : line.rfind(',', close);
    if (comma == std::string::npos) {
        EndLine(line);
        return line;
    }
    line.resize(comma + 1);
    line += std::to_string(member) + ")\n";
    return line;
}

// The plan line's fifth field; 0 when there is none or it is no number.
int DeclaredChannelCount(std::string_view planLine) {
    std::size_t field = 0;
    for (int comma = 0; comma < 4; ++comma) {
        field = planLine.find(',', field);
        if (field == std::string_view::npos) {
            return 0;
        }
        ++field;
    }
    field = std::min(planLine.find_first_not_of(' ', field), planLine.size());
    int count = 0;
    const auto parsed =
        std::from_chars(planLine.data() + field, planLine.data() + planLine.size(), count);
    return parsed.ec == std::errc() ? count : 0;
}

bool WritePlanLines(TextFileWriter& writer, const QString& workingCopy, int member) {
    LineReader reader(workingCopy);
    if (!reader.IsOpen()) {
        return false;
    }
    std::string piece;
    for (int line = 0; line < kPlanLineSearchLines && reader.ReadPiece(kPieceSize, piece); ++line) {
        if (piece.starts_with("CHANNEL8")) {
            writer.Write(NumberedPlanLine(piece, member));
        }
    }
    return true;
}

bool WriteChannelBlock(TextFileWriter& writer, const QString& workingCopy, int member) {
    LineReader reader(workingCopy);
    if (!reader.IsOpen()) {
        return false;
    }
    int declared = 0;
    bool inChannels = false;
    std::string piece;
    while (!inChannels && reader.ReadPiece(kPieceSize, piece)) {
        if (piece.starts_with("ORDER")) {
            writer.Write("ORDER(" + std::to_string(member) + ")\n");
        } else if (piece.starts_with("CHANNEL8")) {
            declared = DeclaredChannelCount(piece);
        } else if (piece.starts_with("[CHANNELS_")) {
            inChannels = true;
        }
    }
    // No count (or a nonsense one) carries the whole list up to the limit.
    const int lines =
        declared > 0 ? std::min(declared, kMaxTransmitChannelLines) : kMaxTransmitChannelLines;
    for (int line = 0; inChannels && line < lines && reader.ReadPiece(kPieceSize, piece); ++line) {
        EndLine(piece);
        writer.Write(piece);
    }
    writer.Write(kSeparatorLine);
    return true;
}

}  // namespace

int WriteTransmitGroupFile(const QString& path, const std::vector<QString>& members,
                           const QString& workingCopyDir) {
    if (const int count = CheckMemberCount(members); count < 0) {
        return count;
    }
    TextFileWriter writer;
    if (!writer.Open(path, TextFileWriter::Mode::Atomic)) {
        return err::kUnableToOpenFile;
    }
    writer.Write(kFileBanner);
    writer.Write("CHANNEL PLAN(" + std::to_string(members.size()) + ")\n");
    for (std::size_t i = 0; i < members.size(); ++i) {
        if (!WritePlanLines(writer, JoinPath(workingCopyDir, members[i]), static_cast<int>(i))) {
            return err::kUnableToOpenFile;  // the unfinished file is discarded
        }
    }
    writer.Write(kSeparatorLine);
    for (std::size_t i = 0; i < members.size(); ++i) {
        if (!WriteChannelBlock(writer, JoinPath(workingCopyDir, members[i]), static_cast<int>(i))) {
            return err::kUnableToOpenFile;
        }
    }
    return writer.Commit() ? 1 : err::kUnableToOpenFile;
}

}  // namespace korvex
