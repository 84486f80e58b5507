#include "plans/plan_reading.h"

#include <algorithm>

#include "base/line_reader.h"
#include "plans/plan_text.h"

namespace korvex {
namespace {

constexpr std::size_t kMinChannelFields = 9;  // fewer commas and the editor skips the line

bool IsBlank(std::string_view piece) {
    return WithoutLineBreak(piece).empty();
}

}  // namespace

PlanReader::PlanReader(ChannelPlan& plan) : plan_(plan), wantedCount_(plan.channelCount) {}

void PlanReader::TakePiece(std::string_view piece) {
    const bool startsLine = !continuesLine_;
    if (startsLine) {
        ++lineNumber_;
        longLineReported_ = false;
    } else if (!IsBlank(piece) && !longLineReported_) {
        // Only a line break after 79 characters belongs to the line; more text is cut off
        // into pieces that readers take for lines of their own.
        AddFault("longer than 79 characters");
        longLineReported_ = true;
    }
    continuesLine_ = !piece.ends_with('\n');
    if (inChannels_) {
        TakeChannelPiece(piece, startsLine);
    } else {
        TakeHeaderPiece(piece);
    }
}

bool PlanReader::HasAllChannels() const {
    return acceptedLines_ > 0 && acceptedLines_ == wantedCount_;
}

std::vector<std::string> PlanReader::Faults(bool fileGoesOn) const {
    std::vector<std::string> faults = faults_;
    if (!sawPlanLine_) {
        faults.push_back("no CHANNEL8 line");
    }
    if (!sawOrderLine_) {
        faults.push_back("no ORDER line");
    }
    if (!inChannels_) {
        faults.push_back("no [CHANNELS_ line");
    } else if (validCount_ && acceptedLines_ < *validCount_) {
        faults.push_back("channel lines: " + std::to_string(acceptedLines_) + " found, " +
                         std::to_string(*validCount_) + " announced by the plan line");
    }
    if (fileGoesOn) {
        faults.push_back("more than the 201 lines a plan file is read to");
    }
    return faults;
}

void PlanReader::TakeHeaderPiece(std::string_view piece) {
    if (piece.starts_with("[CHANNELS_")) {
        inChannels_ = true;
    } else if (piece.starts_with("CHANNEL8")) {
        TakePlanLine(piece);
    } else if (piece.starts_with("ORDER")) {
        sawOrderLine_ = true;
    }
}

void PlanReader::TakePlanLine(std::string_view piece) {
    sawPlanLine_ = true;
    const PlanLineFields fields = ParsePlanLine(piece);
    for (const std::string& fault : PlanLineFaults(fields)) {
        AddFault(fault);
    }
    if (fields.name) {
        plan_.name = *fields.name;
    }
    // Another audio mode leaves the one selected before.
    if (fields.audioMode && (*fields.audioMode == "FM" || *fields.audioMode == "AM")) {
        plan_.audioMode = *fields.audioMode;
    }
    if (fields.audioFrequency) {
        plan_.audioFrequency = *fields.audioFrequency;
    }
    validCount_.reset();
    if (fields.channelCount) {
        // A count that is not a number can never be met; the editor holds at most
        // kMaxChannels rows whatever the file claims.
        wantedCount_ = ParseWholeNumber(*fields.channelCount).value_or(0);
        plan_.channelCount = std::clamp(wantedCount_, 0, kMaxChannels);
        validCount_ = ParseChannelCount(*fields.channelCount);
    }
}

void PlanReader::TakeChannelPiece(std::string_view piece, bool startsLine) {
    if (HasAllChannels()) {
        // Lines after the announced channels are not part of the plan: the editor shows the
        // announced ones, and those are what is sent.
        return;
    }
    if (acceptedLines_ == kMaxChannels) {
        return;  // the count is beyond what a plan holds, which is a fault of its own
    }
    const std::vector<std::string_view> fields = ChannelLineFields(piece);
    if (startsLine && !IsBlank(piece)) {
        for (const std::string& fault : ChannelLineFaults(fields)) {
            AddFault(fault);
        }
    }
    if (fields.size() < kMinChannelFields) {
        return;
    }
    const auto index = static_cast<std::size_t>(acceptedLines_);
    if (plan_.rows.size() <= index) {
        plan_.rows.resize(index + 1);
    }
    FillChannelRow(fields, plan_.rows[index]);
    ++acceptedLines_;
}

void PlanReader::AddFault(const std::string& text) {
    faults_.push_back("line " + std::to_string(lineNumber_) + ": " + text);
}

std::optional<PlanReading> ReadPlan(const QString& path) {
    LineReader reader(path);
    if (!reader.IsOpen()) {
        return std::nullopt;
    }
    PlanReading reading;
    PlanReader planReader(reading.plan);
    std::string piece;
    int pieces = 0;
    for (; pieces < PlanReader::kMaxPieces && reader.ReadPiece(PlanReader::kPieceChars, piece);
         ++pieces) {
        planReader.TakePiece(piece);
    }
    const bool fileGoesOn =
        pieces == PlanReader::kMaxPieces && reader.ReadPiece(PlanReader::kPieceChars, piece);
    reading.faults = planReader.Faults(fileGoesOn);
    return reading;
}

}  // namespace korvex
