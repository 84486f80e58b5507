#pragma once

namespace korvex {

class Instrument;

// The check every receive makes first, as the windows make it: an instrument in its boot
// program or loader has nothing stored to give (-92 "Error : Device State Not Saved"); any
// other state but the main program is shown as what it is. True when the main program runs,
// so nothing is ever asked of the boot program or the loader.
bool ReadyToReceive(Instrument& instrument);

}  // namespace korvex
