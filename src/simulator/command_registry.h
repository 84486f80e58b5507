#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "simulator/simulator_state.h"

namespace korvex {

// What a command did: refused, or carried out with the value its answer carries after the
// echo. `changed` tells that the memory worth keeping between runs has changed.
struct CommandOutcome {
    bool done = false;
    std::string value;
    bool changed = false;

    static CommandOutcome Refused() { return {}; }
    static CommandOutcome Answer(std::string value) { return {true, std::move(value), false}; }
    static CommandOutcome Changed() { return {true, {}, true}; }
    // Changed, or refused when `done` is false.
    static CommandOutcome ChangedIf(bool done) { return done ? Changed() : Refused(); }
};

// Which programs carry out a command: a set of these bits.
enum ProgramSet : unsigned {
    kInBoot = 1,
    kInLoader = 2,
    kInMain = 4,
    kInAnyProgram = kInBoot | kInLoader | kInMain,
};

// How a command's text ends: most end where the report's framing CR follows; the logger-row
// queries carry a CR of their own before it. A command in the other form is not known.
enum class CommandEnd { Plain, CarriageReturn };

// A handler gets the state and the command text after its prefix (without its own CR).
using CommandHandler = std::function<CommandOutcome(SimulatorState&, std::string_view)>;

// A handler carried out only when nothing follows the prefix.
CommandHandler WholeCommand(CommandHandler handler);

// The firmware's command table: prefix and form -> handler, so each group of commands
// (identity, clock, loader, flash, plans, loggers) adds its own entries without touching the
// others.
class CommandRegistry {
  public:
    void Add(std::string prefix, unsigned programs, CommandHandler handler,
             CommandEnd end = CommandEnd::Plain);

    // Runs the entry of the command's form with the longest prefix of `command`. Refused when
    // there is none, or when the running program does not know that command.
    CommandOutcome Execute(SimulatorState& state, std::string_view command) const;

  private:
    struct Entry {
        std::string prefix;
        unsigned programs;
        CommandHandler handler;
        CommandEnd end;
    };

    std::vector<Entry> entries_;  // longest prefix first
};

}  // namespace korvex
