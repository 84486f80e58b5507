#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <QString>

#include "plans/channel_plan.h"

namespace korvex {

// The one reading of a .c12 plan file that the editor, check-plan and the transmit merge
// share, so a plan that reaches the instrument is the plan the editor shows.
struct PlanReading {
    ChannelPlan plan;
    // What keeps the plan from going to the instrument exactly as the editor shows it, one
    // line of text each, saying what is wrong and where ("line 9: ...").
    std::vector<std::string> faults;
};

// Reads the file in pieces of 79 characters, at most 201 of them, as the editor loads it, and
// lists its faults: no CHANNEL8, ORDER or [CHANNELS_ line; a channel count that is not a
// whole number from 1 to 140; fewer channel lines than the count; a channel line with
// fewer than 11 commas; a line longer than 79 characters; a numeric field that is not a
// number; a file longer than 201 lines. Nothing when the file cannot be opened.
std::optional<PlanReading> ReadPlan(const QString& path);

// Takes a plan file piece by piece (pieces as the line reader cuts them) into `plan`: the
// plan line fills the header fields, each channel line of at least nine commas fills the next
// row (texts the line lacks keep what they held), and rows stop at the channel count.
class PlanReader {
  public:
    static constexpr std::size_t kPieceChars = 79;
    static constexpr int kMaxPieces = 201;

    explicit PlanReader(ChannelPlan& plan);

    void TakePiece(std::string_view piece);
    // True once the plan line's count of channel lines has been read.
    bool HasAllChannels() const;
    // The faults found, those of the file as a whole last. `fileGoesOn`: the reading stopped
    // at kMaxPieces with more to read.
    std::vector<std::string> Faults(bool fileGoesOn) const;

  private:
    void TakeHeaderPiece(std::string_view piece);
    void TakePlanLine(std::string_view piece);
    void TakeChannelPiece(std::string_view piece, bool startsLine);
    void AddFault(const std::string& text);

    ChannelPlan& plan_;
    int wantedCount_;                // the plan line's count; never met when it is no number
    std::optional<int> validCount_;  // the count when it is one a plan may have
    int acceptedLines_ = 0;
    int lineNumber_ = 0;  // of the file, a long line counted once
    bool continuesLine_ = false;
    bool longLineReported_ = false;
    bool sawPlanLine_ = false;
    bool sawOrderLine_ = false;
    bool inChannels_ = false;
    std::vector<std::string> faults_;
};

}  // namespace korvex
