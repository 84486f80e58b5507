/*
 * Turns the date and time commands' arguments into numbers and hands them to the simulated clock.
 * The registry strips the command prefix, and ClockFields checks the argument's length and digits
 * and splits it into three fields. The clock then checks the calendar, and either check failing
 * refuses the command. A success returns Changed, so the new clock setting counts as memory to
 * keep between runs. For example, "25122026" gives {25, 12, 2026} and "143005" gives {14, 30, 5}.
 */
#include <array>
#include <optional>

#include "link/commands.h"
#include "simulator/command_set.h"

namespace korvex {
namespace {

// Two-digit fields of a "ddmmyyyy" or "hhmmss" argument; nothing unless every character is
// a digit and the length is right.
std::optional<std::array<int, 3>> ClockFields(std::string_view argument, std::size_t length) {
    if (argument.size() != length) {
        return std::nullopt;
    }
    for (const char c : argument) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
    }
    // Reads `digits` decimal digits starting at `at`; the caller has already checked that each one
    // is a digit.
    const auto number = [argument](std::size_t at, std::size_t digits) {
        int value = 0;
        for (std::size_t i = at; i < at + digits; ++i) {
            value = value * 10 + (argument[i] - '0');
        }
        return value;
    };
    // The third field takes whatever follows the first four characters: four digits (the year) for
    // a date, two (the seconds) for a time.
    return std::array<int, 3>{number(0, 2), number(2, 2), number(4, length - 4)};
}

CommandOutcome SetDate(SimulatorState& state, std::string_view argument) {
    const auto fields = ClockFields(argument, 8);
    // The short-circuit leaves the clock untouched when the argument is malformed; an impossible
    // date such as "31022026" passes parsing but the clock refuses it.
    if (!fields || !state.clock.SetDate((*fields)[0], (*fields)[1], (*fields)[2])) {
        return CommandOutcome::Refused();
    }
    return CommandOutcome::Changed();
}

CommandOutcome SetTime(SimulatorState& state, std::string_view argument) {
    const auto fields = ClockFields(argument, 6);
    if (!fields || !state.clock.SetTime((*fields)[0], (*fields)[1], (*fields)[2])) {
        return CommandOutcome::Refused();
    }
    return CommandOutcome::Changed();
}

}  // namespace

// Both commands are known only to the main program, so the boot program and loader refuse them.
void AddClockCommands(CommandRegistry& registry) {
    registry.Add(std::string(cmd::kDatePrefix), kInMain, SetDate);
    registry.Add(std::string(cmd::kTimePrefix), kInMain, SetTime);
}

}  // namespace korvex
