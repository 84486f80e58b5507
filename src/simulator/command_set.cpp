#include "simulator/command_set.h"

namespace korvex {

CommandRegistry FirmwareCommands() {
    CommandRegistry registry;
    AddIdentityCommands(registry);
    AddClockCommands(registry);
    return registry;
}

}  // namespace korvex
