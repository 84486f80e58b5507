/*
 * Decides which program an upgrade starts from, sending the loader to an instrument found in its
 * boot program and asking its state again once the loader had time to start.
 */
#include "firmware/upgrade_start.h"

#include "base/wait.h"
#include "link/identification.h"

namespace korvex {
namespace {

constexpr double kLoaderStartSeconds = 4;

}  // namespace

int StateAfterLoader(int firstState, Identification& identification,
                     const std::function<bool()>& sendLoader) {
    if (firstState != kBootProgram) {
        return firstState;
    }
    if (!sendLoader()) {
        return 0;
    }
    WaitSeconds(kLoaderStartSeconds);
    return identification.CheckDeviceVersion();
}

}  // namespace korvex
