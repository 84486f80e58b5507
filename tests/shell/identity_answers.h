#pragma once

#include <optional>
#include <string>

#include "link/hid_port.h"

namespace korvex::test {

// What a KORVEX-12/COFDM tells about itself.
struct Identity {
    std::string modelAnswer = "MHKORVEX-12/COFDM";  // after the ACK and "*"
    std::string serialNumber = "004711";
};

// The answer of an instrument that is `identity` to `command` (the empty text of the interface
// version request included): the identity queries are answered, any other command is taken.
std::optional<Report> AnswerAsIdentity(const std::string& command, const Identity& identity);

}  // namespace korvex::test
