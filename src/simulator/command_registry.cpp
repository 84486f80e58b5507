/*
 * Matches command text against the firmware's command table. Entries are kept longest prefix
 * first, so the first entry Execute finds whose prefix matches is the longest match. Execute
 * removes one trailing CR to tell the two command forms apart, then checks that the running
 * program may carry out the entry. Only then does it pass the text after the prefix to the
 * handler.
 */
#include "simulator/command_registry.h"

#include <algorithm>

namespace korvex {
namespace {

constexpr char kCarriageReturn = '\r';

unsigned ProgramBit(ProgramState program) {
    switch (program) {
        case ProgramState::Boot:
            return kInBoot;
        case ProgramState::Loader:
            return kInLoader;
        case ProgramState::Main:
            return kInMain;
    }
    // Reached only for a value outside the enum; no entry has bit 0 set, so such a program is
    // refused every command.
    return 0;
}

}  // namespace

CommandHandler WholeCommand(CommandHandler handler) {
    return [handler](SimulatorState& state, std::string_view argument) {
        // Any text after the prefix refuses the command without calling the wrapped handler.
        return argument.empty() ? handler(state, argument) : CommandOutcome::Refused();
    };
}

void CommandRegistry::Add(std::string prefix, unsigned programs, CommandHandler handler,
                          CommandEnd end) {
    // find_if_not stops at the first entry strictly shorter than the new prefix. With lengths [4,
    // 3, 3], a new 3-character prefix goes in after both 3s, so among equal lengths the earlier
    // entry wins.
    const auto longer = [&prefix](const Entry& entry) {
        return entry.prefix.size() >= prefix.size();
    };
    const auto at = std::find_if_not(entries_.begin(), entries_.end(), longer);
    entries_.insert(at, Entry{std::move(prefix), programs, std::move(handler), end});
}

CommandOutcome CommandRegistry::Execute(SimulatorState& state, std::string_view command) const {
    // Only one CR is removed, so a command ending in two CRs is still matched in the
    // CarriageReturn form with one CR left in its text.
    const CommandEnd end =
        command.ends_with(kCarriageReturn) ? CommandEnd::CarriageReturn : CommandEnd::Plain;
    if (end == CommandEnd::CarriageReturn) {
        command.remove_suffix(1);
    }
    const auto entry = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) {
        return e.end == end && command.starts_with(e.prefix);
    });
    // The program check runs only on the longest match; a shorter prefix that the running program
    // does allow is never tried.
    if (entry == entries_.end() || (entry->programs & ProgramBit(state.program)) == 0) {
        return CommandOutcome::Refused();
    }
    return entry->handler(state, command.substr(entry->prefix.size()));
}

}  // namespace korvex
