#include "simulator/command_registry.h"

#include <algorithm>

namespace korvex {
namespace {

unsigned ProgramBit(ProgramState program) {
    switch (program) {
        case ProgramState::Boot:
            return kInBoot;
        case ProgramState::Loader:
            return kInLoader;
        case ProgramState::Main:
            return kInMain;
    }
    return 0;
}

}  // namespace

void CommandRegistry::Add(std::string prefix, unsigned programs, CommandHandler handler) {
    const auto longer = [&prefix](const Entry& entry) {
        return entry.prefix.size() >= prefix.size();
    };
    const auto at = std::find_if_not(entries_.begin(), entries_.end(), longer);
    entries_.insert(at, Entry{std::move(prefix), programs, std::move(handler)});
}

CommandOutcome CommandRegistry::Execute(SimulatorState& state, std::string_view command) const {
    const auto entry = std::find_if(entries_.begin(), entries_.end(), [command](const Entry& e) {
        return command.starts_with(e.prefix);
    });
    if (entry == entries_.end() || (entry->programs & ProgramBit(state.program)) == 0) {
        return CommandOutcome::Refused();
    }
    return entry->handler(state, command.substr(entry->prefix.size()));
}

}  // namespace korvex
