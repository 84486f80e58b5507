#include <charconv>

#include "base/hex_record.h"
#include "link/commands.h"
#include "simulator/command_set.h"

namespace korvex {
namespace {

// "*FE" + sector in decimal.
CommandOutcome EraseSector(SimulatorState& state, std::string_view argument) {
    int sector = -1;
    const auto [end, error] =
        std::from_chars(argument.data(), argument.data() + argument.size(), sector);
    if (argument.empty() || error != std::errc() || end != argument.data() + argument.size()) {
        return CommandOutcome::Refused();
    }
    return CommandOutcome::ChangedIf(state.flash.EraseSector(sector));
}

// "*FL" + record: data goes into the flash at the base the address records set.
CommandOutcome FlashRecord(SimulatorState& state, std::string_view argument) {
    const auto record = ParseHexRecord(argument);
    if (!record) {
        return CommandOutcome::Refused();
    }
    switch (record->type) {
        case HexRecord::kData: {
            const bool written =
                state.flash.Program(state.flashBaseAddress + record->address, record->data);
            return CommandOutcome::ChangedIf(written);
        }
        case HexRecord::kExtendedSegmentAddress:
        case HexRecord::kExtendedLinearAddress:
            state.flashBaseAddress = record->BaseAddress();
            return CommandOutcome::Answer({});
        default:
            // The end of the records, or a start address: nothing for the flash to keep.
            return CommandOutcome::Answer({});
    }
}

}  // namespace

void AddFlashCommands(CommandRegistry& registry) {
    // Only the loader writes the flash: a running main program refuses both.
    registry.Add(std::string(cmd::kEraseSectorPrefix), kInLoader, EraseSector);
    registry.Add(std::string(cmd::kFlashRecordPrefix), kInLoader, FlashRecord);
}

}  // namespace korvex
