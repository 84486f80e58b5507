#pragma once

#include <string>
#include <string_view>

#include "transfer/logger_header.h"

namespace korvex {

// Whether the measurement answer of a channel says the channel is in the logger (a row is
// written for it, and its channel record is asked for).
bool ChannelInLogger(std::string_view measurement);

// The row of the logger file, numbered `number`, from the channel's measurement answer and its
// channel record in the logger's plan, with its line end. Levels are clamped to the threshold
// (bandwidth-corrected for a digital channel) and to 120, and given in the logger's units.
std::string LoggerRowLine(int number, std::string_view measurement, std::string_view channel,
                          const LoggerHeader& header);

}  // namespace korvex
