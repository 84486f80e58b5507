/*
 * Runs either a function installed by SetEventPump or Qt's event processing, chosen at each call
 * from one file-scope function object.
 */
#include "base/event_pump.h"

#include <QCoreApplication>
#include <utility>

namespace korvex {
namespace {

std::function<void()> installedPump;

}  // namespace

void ProcessPendingEvents() {
    if (installedPump) {
        installedPump();
    } else if (QCoreApplication::instance() != nullptr) {
        QCoreApplication::processEvents();
    }
}

void SetEventPump(std::function<void()> pump) {
    installedPump = std::move(pump);
}

}  // namespace korvex
