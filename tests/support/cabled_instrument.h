#pragma once

#include <QTemporaryDir>
#include <memory>

#include "link/instrument.h"
#include "simulator/simulated_port.h"
#include "support/pullable_cable.h"

namespace korvex::test {

// A simulated instrument with a fresh memory of its own, behind a cable the test can pull, and
// the program's link to it. (Header only: the tests that use it link the simulator.)
struct CabledInstrument {
    CabledInstrument() : port(memory.path()), instrument(NewCable()) {}

    QTemporaryDir memory;
    SimulatedPort port;
    PullableCable* cable = nullptr;  // owned by `instrument`
    Instrument instrument;

  private:
    std::unique_ptr<PullableCable> NewCable() {
        auto newCable = std::make_unique<PullableCable>(port);
        cable = newCable.get();
        return newCable;
    }
};

}  // namespace korvex::test
