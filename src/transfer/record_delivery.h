#pragma once

#include "link/command_link.h"

namespace korvex {

// Whether a streamed record or a sector erase reached the instrument: status 0 and 2 say the
// instrument did not carry it out, -1 that no answer came at all. Either way the data may not
// be where the transfer would claim it is.
inline bool Delivered(int status) {
    return status >= 0 && !InstrumentFailed(status);
}

}  // namespace korvex
