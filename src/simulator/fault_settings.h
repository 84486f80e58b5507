#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace korvex {

// Faults the simulated instrument can be told to show, for tests and for demonstrations of
// what the program does when the link misbehaves. Counts go down as reports pass.
struct FaultSettings {
    bool attached = true;                      // false: no instrument on the bus at all
    int latencyMs = 0;                         // every answer arrives this long after its request
    int failWrites = 0;                        // the next N reports cannot be written (cable out)
    int dropAnswers = 0;                       // the next N requests are carried out, unanswered
    int garbageAnswers = 0;                    // the next N answers are random bytes
    std::optional<std::uint8_t> forcedStatus;  // every answer carries this status (0 or 2)
    // This command (its text without the framing CR) is carried out but never answered: a
    // query the instrument leaves unanswered, every time it comes.
    std::string unanswered;
};

}  // namespace korvex
