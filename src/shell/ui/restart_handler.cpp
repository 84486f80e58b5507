/*
 * Joins the two callbacks into one handler that connects only after askRestart returns true, and
 * reports whether it did.
 */
#include "shell/ui/restart_handler.h"

#include <utility>

namespace korvex {

RestartHandler MakeRestartHandler(std::function<bool()> askRestart, std::function<void()> connect) {
    return [askRestart = std::move(askRestart), connect = std::move(connect)] {
        if (!askRestart()) {
            return false;
        }
        connect();
        return true;
    };
}

}  // namespace korvex
