#pragma once

#include <string>

#include "base/result.h"

namespace korvex {

class CommandLink;

// How many plans the instrument holds, 0 to 15: the fifth character of the answer to "*?GC00"
// as a hexadecimal digit ('0'-'9', 'A'-'F'; any other character, or none, counts 0). -96 when
// the query could not be sent (the link has shown that already) or no answer arrived.
int ReadPlanCount(CommandLink& link);

// The file name plan `planIndex` (from 0) of the instrument is received into. The answer to
// "*?GC030" + index carries the stored name as hexadecimal pairs from its fourth character,
// ended by a blank (0x20) or after 18 bytes; a zero byte ends the name text. The name is
// lower-cased and kept to letters, digits, '-' and '_', so it can only name a file inside the
// target folder; an empty name becomes "plan" + index. Then ".c12" follows. Success with the
// name; -96 when the query could not be sent or no answer arrived.
Result ReadPlanFileName(CommandLink& link, int planIndex, std::string& name);

}  // namespace korvex
