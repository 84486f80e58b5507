#include "plans/plan_directory.h"

#include <string_view>

#include "base/conversions.h"
#include "base/error_table.h"
#include "link/command_link.h"
#include "link/commands.h"

namespace korvex {
namespace {

constexpr std::size_t kCountCharacter = 4;  // the fifth character of the answer
constexpr std::size_t kNameCharacter = 3;   // the stored name starts at the fourth
constexpr std::size_t kMaxNameBytes = 18;   // what the name buffer holds
constexpr int kBlank = 0x20;

// The stored name's bytes: pairs up to the first blank, at most the buffer's worth, and of
// those only the ones before a zero byte. A missing character counts 0, as any non-digit does.
std::string StoredName(std::string_view answer) {
    std::string name;
    bool ended = false;
    for (std::size_t at = kNameCharacter, bytes = 0; at < answer.size() && bytes < kMaxNameBytes;
         at += 2, ++bytes) {
        std::string pair(answer.substr(at, 2));
        pair.resize(2, '\0');
        const int byte = ParseHexByte(pair);
        if (byte == kBlank) {
            break;
        }
        ended = ended || byte == 0;
        if (!ended) {
            name.push_back(static_cast<char>(byte));
        }
    }
    return name;
}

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

}  // namespace

int ReadPlanCount(CommandLink& link) {
    std::string answer;
    // Whether the answer was acknowledged is not asked: its text is read as it comes.
    if (link.QueryCommand(cmd::kQueryPlanCount, answer) < 0) {
        return err::kCommunication;
    }
    return answer.size() > kCountCharacter ? InstrumentHexDigit(answer[kCountCharacter]) : 0;
}

int ReadPlanFileName(CommandLink& link, int planIndex, std::string& name) {
    std::string answer;
    const std::string query = std::string(cmd::kQueryPlanHeaderPrefix) + std::to_string(planIndex);
    if (link.QueryCommand(query, answer) < 0) {
        return err::kCommunication;
    }
    name = PlanFileName(StoredName(answer), planIndex);
    return 1;
}

}  // namespace korvex
