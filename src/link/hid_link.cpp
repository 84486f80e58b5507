#include "link/hid_link.h"

#include <algorithm>
#include <cstdint>

#include "base/clock.h"
#include "base/event_pump.h"
#include "base/wait.h"

namespace korvex {
namespace {

constexpr int kWriteAttempts = 4;
constexpr double kPauseBeforeRetrySeconds = 0.5;
constexpr int kReadSliceMs = 20;
// A device that keeps sending reports must not keep us draining for ever.
constexpr int kMaxStaleReports = 256;

}  // namespace

HidLink::HidLink(std::unique_ptr<HidPort> port) : port_(std::move(port)) {}

bool HidLink::FindDevice() {
    if (!port_->Open(kProductString)) {
        return false;
    }
    productName_ = kProductString;
    return true;
}

bool HidLink::HidWriteReport(const Report& report) {
    for (int attempt = 1;; ++attempt) {
        DrainPendingInput();
        if (port_->Write(report)) {
            return true;
        }
        if (attempt == kWriteAttempts) {
            return false;
        }
        // The instrument may have been unplugged and plugged in again: look for it anew.
        FindDevice();
        WaitSeconds(kPauseBeforeRetrySeconds);
    }
}

bool HidLink::HidReadReport(Report& report) {
    Clock& clock = CurrentClock();
    const std::int64_t deadline = clock.NowMs() + std::max(0, readTimeoutMs_);
    readAborted_ = false;
    for (;;) {
        const std::int64_t sliceStart = clock.NowMs();
        const auto slice =
            static_cast<int>(std::clamp<std::int64_t>(deadline - sliceStart, 0, kReadSliceMs));
        const ReadStatus status = port_->Read(report, slice);
        if (status == ReadStatus::Received) {
            return true;
        }
        if (status == ReadStatus::Failed) {
            break;
        }
        // A port that gives up before its slice is over must not make this loop spin.
        clock.Nap(static_cast<int>(slice - (clock.NowMs() - sliceStart)));
        if (clock.NowMs() >= deadline) {
            break;
        }
        if (abort_ && abort_()) {
            readAborted_ = true;
            break;
        }
        ProcessPendingEvents();
    }
    // Never let a caller decode what an earlier exchange left in the buffer.
    report.fill(0);
    return false;
}

void HidLink::CloseHid() {
    port_->Close();
}

void HidLink::DrainPendingInput() {
    // An answer that came after its read gave up would otherwise pass for the next one.
    Report stale{};
    int drained = 0;
    while (drained < kMaxStaleReports && port_->Read(stale, 0) == ReadStatus::Received) {
        ++drained;
    }
}

}  // namespace korvex
