/*
 * Cuts the plan file's two kinds of line into fields, checks them and writes them back.
 * ParsePlanLine finds up to five ',' or ')' marks after the opening parenthesis, and
 * PlanLineFaults tests what lies between them. ChannelLineFields splits a channel line at every
 * comma and drops its number; ChannelLineFaults tests the rest and FillChannelRow copies it into a
 * row. PlanLineText and ChannelLineText write the same shapes back, so the reader's cuts and the
 * writer's commas must stay in step.
 */
#include "plans/plan_text.h"

#include <algorithm>
#include <charconv>

#include "base/conversions.h"

namespace korvex {
namespace {

// ParsePlanLine does not check that the line starts with that text; it simply begins looking for
// marks at this index.
constexpr std::size_t kPlanLineFieldsStart = 9;  // the character after "CHANNEL8("

constexpr ChannelColumn kNumericColumns[] = {kAnalogFrequencyColumn, kDigitalFrequencyColumn,
                                             kOffsetColumn, kBandwidthColumn, kSymbolRateColumn};

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// The pieces between commas: "1,a,,b" gives "1", "a", "", "b".
std::vector<std::string_view> SplitAtCommas(std::string_view text) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    for (std::size_t comma = text.find(','); comma != std::string_view::npos;
         comma = text.find(',', start)) {
        pieces.push_back(text.substr(start, comma - start));
        start = comma + 1;
    }
    // The piece after the last comma is always added, so n commas give n + 1 pieces and empty text
    // gives one empty piece.
    pieces.push_back(text.substr(start));
    return pieces;
}

}  // namespace

// The line feed goes first, then a carriage return: "a\r\n" and "a\n" both give "a", and at most
// one of each is taken off.
std::string_view WithoutLineBreak(std::string_view text) {
    if (!text.empty() && text.back() == '\n') {
        text.remove_suffix(1);
    }
    if (!text.empty() && text.back() == '\r') {
        text.remove_suffix(1);
    }
    return text;
}

// Only blanks are trimmed, not tabs. from_chars takes a leading '-' but not '+', the end check
// refuses "3.5" or "3x", and a value beyond int fails with an error code and also gives nothing.
std::optional<int> ParseWholeNumber(std::string_view text) {
    while (!text.empty() && text.front() == ' ') {
        text.remove_prefix(1);
    }
    while (!text.empty() && text.back() == ' ') {
        text.remove_suffix(1);
    }
    if (text.empty()) {
        return std::nullopt;
    }
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || stop != end) {
        return std::nullopt;
    }
    return value;
}

std::optional<int> ParseChannelCount(std::string_view text) {
    const std::optional<int> count = ParseWholeNumber(text);
    if (!count || *count < 1 || *count > kMaxChannels) {
        return std::nullopt;
    }
    return count;
}

// Worked through "CHANNEL8(CH--,PAL,FM,5.50,1,1)": the marks fall at 13, 17, 20, 25 and 27, giving
// name "CH--", audio mode "FM", audio frequency "5.50" and count "1". The scan stops at the fifth
// mark, so the position is never read.
PlanLineFields ParsePlanLine(std::string_view line) {
    line = WithoutLineBreak(line);
    std::vector<std::size_t> marks;
    for (std::size_t i = kPlanLineFieldsStart; i < line.size() && marks.size() < 5; ++i) {
        if (line[i] == ',' || line[i] == ')') {
            marks.push_back(i);
        }
    }
    const auto between = [&](std::size_t from, std::size_t to) {
        return std::optional<std::string_view>(line.substr(from, to - from));
    };
    PlanLineFields fields;
    if (marks.size() > 0) {
        fields.name = between(kPlanLineFieldsStart, marks[0]);
    }
    // The text between the first and second mark ("PAL") is not read.
    if (marks.size() > 2) {
        fields.audioMode = between(marks[1] + 1, marks[2]);
    }
    if (marks.size() > 3) {
        fields.audioFrequency = between(marks[2] + 1, marks[3]);
    }
    if (marks.size() > 4) {
        fields.channelCount = between(marks[3] + 1, marks[4]);
    }
    return fields;
}

std::vector<std::string> PlanLineFaults(const PlanLineFields& fields) {
    std::vector<std::string> faults;
    // A missing audio frequency is no fault here; only one that is present and not a number is.
    if (fields.audioFrequency && !ParseDecimal(*fields.audioFrequency)) {
        faults.push_back("audio frequency " + Quoted(*fields.audioFrequency) + " is not a number");
    }
    if (!fields.channelCount) {
        faults.push_back("the plan line has no channel count");
    } else if (!ParseChannelCount(*fields.channelCount)) {
        faults.push_back("channel count " + Quoted(*fields.channelCount) +
                         " must be a whole number from 1 to " + std::to_string(kMaxChannels));
    }
    return faults;
}

std::vector<std::string_view> ChannelLineFields(std::string_view line) {
    std::vector<std::string_view> pieces = SplitAtCommas(WithoutLineBreak(line));
    // pieces[0] is the line's own number: rows follow the order of the file.
    pieces.erase(pieces.begin());
    return pieces;
}

std::vector<std::string> ChannelLineFaults(const std::vector<std::string_view>& fields) {
    std::vector<std::string> faults;
    // Once the number is dropped there is one field per comma, so "1,a,b" has two fields and two
    // commas.
    if (fields.size() < static_cast<std::size_t>(kChannelFieldCount)) {
        faults.push_back("a channel line needs " + std::to_string(kChannelFieldCount) +
                         " commas, this one has " + std::to_string(fields.size()));
    }
    for (ChannelColumn column : kNumericColumns) {
        const auto index = static_cast<std::size_t>(column - 1);
        if (index < fields.size() && !ParseDecimal(fields[index])) {
            faults.push_back(std::string(kChannelColumnTitles[index]) + " " +
                             Quoted(fields[index]) + " is not a number");
        }
    }
    return faults;
}

// Fields past kChannelFieldCount are not copied; a short line changes only the row's first texts.
void FillChannelRow(const std::vector<std::string_view>& fields, ChannelRow& row) {
    const std::size_t count = std::min<std::size_t>(fields.size(), kChannelFieldCount);
    for (std::size_t k = 0; k < count; ++k) {
        row.fields[k] = std::string(fields[k]);
    }
}

std::string PlanLineText(const ChannelPlan& plan, int channelCount, int position) {
    return "CHANNEL8(" + plan.name + ",PAL," + plan.audioMode + "," + plan.audioFrequency + "," +
           std::to_string(channelCount) + "," + std::to_string(position) + ")\n";
}

std::string ChannelLineText(int number, const ChannelRow& row) {
    std::string line = std::to_string(number);
    for (const std::string& field : row.fields) {
        line += ',';
        line += field;
    }
    line += ",PAL/BG\n";
    return line;
}

}  // namespace korvex
