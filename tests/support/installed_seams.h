#pragma once

#include "base/clock.h"
#include "base/prompts.h"
#include "base/show_error.h"
#include "support/recording_display.h"

namespace korvex::test {

// The restart handler of a technician who never restarts the connection: the message follows.
inline bool DeclineRestart() {
    return false;
}

// A test's clock, error display (emptied first), restart handler and prompts put in place of
// the program's for as long as this lives; when it goes they are all taken out again, so no
// later test reaches a double that is gone. Without prompts, questions are declined.
class InstalledSeams {
  public:
    InstalledSeams(Clock& clock, RecordingDisplay& display, RestartHandler restart = nullptr,
                   Prompts* prompts = nullptr);
    ~InstalledSeams();
    InstalledSeams(const InstalledSeams&) = delete;
    InstalledSeams& operator=(const InstalledSeams&) = delete;
};

}  // namespace korvex::test
