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

// A handler gets the state and the command text after its prefix.
using CommandHandler = std::function<CommandOutcome(SimulatorState&, std::string_view)>;

// The firmware's command table: prefix -> handler, so each group of commands (identity,
// clock, loader, flash, plans, loggers) adds its own entries without touching the others.
class CommandRegistry {
  public:
    void Add(std::string prefix, unsigned programs, CommandHandler handler);

    // Runs the entry with the longest prefix of `command`. Refused when there is none, or when
    // the running program does not know that command.
    CommandOutcome Execute(SimulatorState& state, std::string_view command) const;

  private:
    struct Entry {
        std::string prefix;
        unsigned programs;
        CommandHandler handler;
    };

    std::vector<Entry> entries_;  // longest prefix first
};

}  // namespace korvex
