#pragma once

#include <string_view>

namespace korvex {

// Whether a field of a channel with this status, mode and system takes part in the channel.
// An inactive channel shows only its Status; analog channels have no digital fields; DVB-T
// has no symbol rate and no modulation to choose.
bool IsFieldApplicable(int column, std::string_view status, std::string_view mode,
                       std::string_view system);

// Columns the user types into; Status and Mode are toggled, System, Mod and Att. come from
// their menus.
bool IsTypedColumn(int column);

// The in-place editor's key filter: false drops the key. '\b' is backspace, '\r' Enter.
bool IsKeyAllowed(int column, char key);

}  // namespace korvex
