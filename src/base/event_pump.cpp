#include "base/event_pump.h"

#include <QCoreApplication>

namespace korvex {

void ProcessPendingEvents() {
    if (QCoreApplication::instance() != nullptr) {
        QCoreApplication::processEvents();
    }
}

}  // namespace korvex
