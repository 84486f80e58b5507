#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "plans/channel_plan.h"

namespace korvex {

// The plan grammar's lines as every reader cuts them and the plan file writer writes them.
// Lines are cut by comma positions, so no field may hold a comma.

// The text without its final line feed (and a carriage return before it), so a last line
// that lacks its line feed loses nothing.
std::string_view WithoutLineBreak(std::string_view text);

// A whole decimal number such as "3" or " -12 ", nothing for any other text or one beyond
// the range of int.
std::optional<int> ParseWholeNumber(std::string_view text);

// A plan's channel count: a whole number from 1 to kMaxChannels, nothing otherwise.
std::optional<int> ParseChannelCount(std::string_view text);

// "CHANNEL8(name,PAL,mode,audio,count,position)": the fields lie between the ',' and ')'
// marks that follow the opening parenthesis. A field the line is too short for is nothing.
struct PlanLineFields {
    std::optional<std::string_view> name;
    std::optional<std::string_view> audioMode;
    std::optional<std::string_view> audioFrequency;
    std::optional<std::string_view> channelCount;
};
PlanLineFields ParsePlanLine(std::string_view line);

// What keeps a plan line from giving the image its fields, one text each: no channel count, a
// count that ParseChannelCount refuses, an audio frequency that is not a number.
std::vector<std::string> PlanLineFaults(const PlanLineFields& fields);

// The texts after a channel line's number, in column order: "1,CH--,47.75,...,AUTO,PAL/BG"
// gives "CH--", "47.75", ..., "AUTO", "PAL/BG". A line without a comma has none.
std::vector<std::string_view> ChannelLineFields(std::string_view line);

// What keeps a channel line's fields from making a whole row, one text each: fewer than
// eleven fields (commas), a numeric field (F.Anlg, F.Dig, Offset, BW, S.R.) that is not a
// number.
std::vector<std::string> ChannelLineFaults(const std::vector<std::string_view>& fields);

// Puts the first eleven of `fields` into the row; texts the fields do not reach keep what
// they held.
void FillChannelRow(const std::vector<std::string_view>& fields, ChannelRow& row);

// The plan line as the plan file holds it, with `position` as its last field and a line
// feed: CHANNEL8(CH--,PAL,FM,5.50,1,1).
std::string PlanLineText(const ChannelPlan& plan, int channelCount, int position);

// The channel line numbered `number`, in the long form with a line feed:
// 1,CH--,47.75,50.50,0.0,8.0,ON,DIGITAL,6875,DVB,QAM16,AUTO,PAL/BG.
std::string ChannelLineText(int number, const ChannelRow& row);

}  // namespace korvex
