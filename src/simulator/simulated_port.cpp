#include "simulator/simulated_port.h"

#include <algorithm>

#include "base/clock.h"
#include "link/hid_link.h"

namespace korvex {
namespace {

// Short naps while waiting for an answer: no spinning, and a ready answer is seen at once.
constexpr std::int64_t kNapUs = 2000;

std::int64_t Microseconds(int ms) {
    return std::int64_t{std::max(0, ms)} * 1000;
}

}  // namespace

bool SimulatedPort::Open(const std::string& product) {
    Close();
    device_.ReloadFaultsIfEdited();
    open_ = device_.Faults().attached && product == kProductString;
    return open_;
}

bool SimulatedPort::Write(const Report& report) {
    device_.ReloadFaultsIfEdited();
    if (!Reachable()) {
        return false;
    }
    FaultSettings& faults = device_.Faults();
    if (faults.failWrites > 0) {
        --faults.failWrites;
        return false;
    }
    if (auto answer = device_.HandleReport(report)) {
        answers_.push_back({*answer, CurrentClock().NowUs() + Microseconds(faults.latencyMs)});
    }
    return true;
}

ReadStatus SimulatedPort::Read(Report& report, int timeoutMs) {
    // Waits on the program's clock, so a test in virtual time takes no real time.
    Clock& clock = CurrentClock();
    const std::int64_t deadline = clock.NowUs() + Microseconds(timeoutMs);
    for (;;) {
        if (!Reachable()) {
            return ReadStatus::Failed;
        }
        const std::int64_t now = clock.NowUs();
        if (!answers_.empty() && answers_.front().readyAtUs <= now) {
            report = answers_.front().report;
            report[0] = 0;
            answers_.pop_front();
            return ReadStatus::Received;
        }
        if (now >= deadline) {
            return ReadStatus::TimedOut;
        }
        auto wakeUp = deadline;
        if (!answers_.empty()) {
            wakeUp = std::min(wakeUp, answers_.front().readyAtUs);
        }
        clock.NapUs(std::min(wakeUp - now, kNapUs));
    }
}

void SimulatedPort::Close() {
    // Answers still queued go with the device, as they do when a real one is closed.
    answers_.clear();
    device_.KeepUnsaved();
    open_ = false;
}

}  // namespace korvex
