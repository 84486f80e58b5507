/*
 * Asks the instrument once which program it runs and sorts the answer three ways. The boot program
 * or loader shows kDeviceStateNotSaved, any other state besides the main program shows its own
 * state failure, and only the main program passes.
 */
#include "cli/receive_check.h"

#include "base/error_table.h"
#include "base/show_error.h"
#include "link/identification.h"
#include "link/instrument.h"

namespace korvex {

bool ReadyToReceive(Instrument& instrument) {
    const int state = instrument.Identify().CheckDeviceVersion();
    if (state == kBootProgram || state == kLoaderProgram) {
        ShowError(err::kDeviceStateNotSaved);
        return false;
    }
    if (state != kMainProgram) {
        ShowDeviceStateFailure(state);
        return false;
    }
    return true;
}

}  // namespace korvex
