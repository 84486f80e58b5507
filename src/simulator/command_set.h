#pragma once

#include "simulator/command_registry.h"

namespace korvex {

// Every command the simulated firmware knows.
CommandRegistry FirmwareCommands();

// The groups of commands, each in its own file.
void AddIdentityCommands(CommandRegistry& registry);
void AddClockCommands(CommandRegistry& registry);
void AddProgramCommands(CommandRegistry& registry);
void AddMarkCommands(CommandRegistry& registry);
void AddFlashCommands(CommandRegistry& registry);
void AddPlanCommands(CommandRegistry& registry);
void AddLoggerCommands(CommandRegistry& registry);

}  // namespace korvex
