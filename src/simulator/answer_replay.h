#pragma once

#include <QString>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvex {

// Answers recorded from a real instrument, given before the simulated firmware's own: the
// file "answers.txt" in the simulation directory, one line per query, the command text, a tab,
// and the answer text as the query returns it (echo and value, without ACK and CR), both
// written with the journal's escapes ("\r", "\xNN"...), so a journal line's first and third
// columns can be copied. A command matches with or without the CRs that end it. So a
// technician can replay what an instrument in the field answered.
class AnswerReplay {
  public:
    static constexpr char kFileName[] = "answers.txt";

    // The directory's replay file; no answers when there is none. A line without a tab, or
    // whose answer does not fit one report, is left out and named in Problems().
    static AnswerReplay Load(const QString& directory);

    // The recorded answer text to `command` (its final CRs do not count); the first line for
    // a command wins.
    std::optional<std::string> AnswerTo(std::string_view command) const;

    // One text per line left out: "answers.txt line N: " and why.
    const std::vector<std::string>& Problems() const { return problems_; }

  private:
    void ReadLine(std::string_view line, int number);

    std::map<std::string, std::string, std::less<>> answers_;
    std::vector<std::string> problems_;
};

}  // namespace korvex
