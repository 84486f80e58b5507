#include "base/wait.h"

#include <QElapsedTimer>
#include <QThread>
#include <algorithm>

#include "base/event_pump.h"

namespace korvex {
namespace {

double timeScale = 1.0;

}  // namespace

void SetTimeScale(double scale) {
    timeScale = std::max(0.0, scale);
}

double TimeScale() {
    return timeScale;
}

void WaitSeconds(double seconds) {
    const auto totalMs = static_cast<qint64>(seconds * timeScale * 1000.0);
    QElapsedTimer clock;
    clock.start();
    ProcessPendingEvents();
    while (clock.elapsed() < totalMs) {
        // Short naps keep the window responsive without spinning a core.
        QThread::msleep(
            static_cast<unsigned long>(std::min<qint64>(10, totalMs - clock.elapsed())));
        ProcessPendingEvents();
    }
}

}  // namespace korvex
