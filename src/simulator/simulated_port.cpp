#include "simulator/simulated_port.h"

#include <algorithm>
#include <thread>

#include "link/hid_link.h"

namespace korvex {
namespace {

// Short naps while waiting for an answer: no spinning, and a ready answer is seen at once.
constexpr auto kNap = std::chrono::milliseconds(2);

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
        const auto latency = std::chrono::milliseconds(faults.latencyMs);
        answers_.push_back({*answer, Clock::now() + latency});
    }
    return true;
}

ReadStatus SimulatedPort::Read(Report& report, int timeoutMs) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(std::max(0, timeoutMs));
    for (;;) {
        if (!Reachable()) {
            return ReadStatus::Failed;
        }
        const auto now = Clock::now();
        if (!answers_.empty() && answers_.front().readyAt <= now) {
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
            wakeUp = std::min(wakeUp, answers_.front().readyAt);
        }
        std::this_thread::sleep_for(std::min<Clock::duration>(wakeUp - now, kNap));
    }
}

void SimulatedPort::Close() {
    // Answers still queued go with the device, as they do when a real one is closed.
    answers_.clear();
    device_.KeepUnsaved();
    open_ = false;
}

}  // namespace korvex
