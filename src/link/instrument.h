#pragma once

#include <memory>

#include "link/command_link.h"
#include "link/hid_link.h"
#include "link/identification.h"

namespace korvex {

// Everything that talks to the instrument, built once over a port (real or simulated).
class Instrument {
  public:
    explicit Instrument(std::unique_ptr<HidPort> port)
        : hid_(std::move(port)), commands_(hid_), identification_(commands_) {}

    HidLink& Hid() { return hid_; }
    CommandLink& Commands() { return commands_; }
    Identification& Identify() { return identification_; }

  private:
    HidLink hid_;
    CommandLink commands_;
    Identification identification_;
};

}  // namespace korvex
