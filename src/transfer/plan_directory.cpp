#include "transfer/plan_directory.h"

#include "base/conversions.h"
#include "base/error_table.h"
#include "link/command_link.h"
#include "link/commands.h"
#include "transfer/plan_header.h"

namespace korvex {
namespace {

constexpr std::size_t kCountCharacter = 4;  // the fifth character of the answer

bool IsFileNameCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}

// A name from the instrument must never reach outside the target folder or be a hidden or
// special file name, whatever bytes it holds.
std::string PlanFileName(std::string_view stored, int planIndex) {
    std::string name;
    for (char c : stored) {
        const char lower = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
        if (IsFileNameCharacter(lower)) {
            name.push_back(lower);
        }
    }
    if (name.empty()) {
        name = "plan" + std::to_string(planIndex);
    }
    return name + ".c12";
}

// The answer to `query`; nothing when it was not sent or no answer arrived (an answer that
// arrived empty is read as it comes).
std::optional<std::string> Ask(CommandLink& link, std::string_view query) {
    std::string answer;
    bool answered = false;
    // Whether the answer was acknowledged is not asked: its text is read as it comes.
    if (link.QueryCommand(query, answer, &answered) < 0 || !answered) {
        return std::nullopt;
    }
    return answer;
}

}  // namespace

int ReadPlanCount(CommandLink& link) {
    const std::optional<std::string> answer = Ask(link, cmd::kQueryPlanCount);
    if (!answer) {
        return err::kCommunication;
    }
    return answer->size() > kCountCharacter ? InstrumentHexDigit((*answer)[kCountCharacter]) : 0;
}

Result ReadPlanFileName(CommandLink& link, int planIndex, std::string& name) {
    const std::optional<std::string> answer = Ask(link, PlanHeaderQuery(planIndex));
    if (!answer) {
        return err::kCommunication;
    }
    name = PlanFileName(StoredPlanName(DecodePlanHeader(*answer)), planIndex);
    return {};
}

}  // namespace korvex
