/*
 * Builds the complete command table by having each command group add its entries to one registry.
 */
#include "simulator/command_set.h"

namespace korvex {

CommandRegistry FirmwareCommands() {
    CommandRegistry registry;
    AddIdentityCommands(registry);
    AddClockCommands(registry);
    AddProgramCommands(registry);
    AddMarkCommands(registry);
    AddFlashCommands(registry);
    AddPlanCommands(registry);
    AddLoggerCommands(registry);
    return registry;
}

}  // namespace korvex
