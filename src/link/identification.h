#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "link/command_link.h"

namespace korvex {

// Results of CheckDeviceVersion besides negative error codes.
enum DeviceState {
    kUnknownProgram = 20,
    kBootProgram = 112,
    kLoaderProgram = 113,
    kMainProgram = 114,
};

// Shows why CheckDeviceVersion found no program to work with, once: a query that could not be
// sent (-96) has been reported by the link already, with its offer to reconnect; an instrument
// that runs no known program counts as a communication failure.
void ShowDeviceStateFailure(int state);

// What the main window shows of the attached instrument.
struct InstrumentIdentity {
    std::string model;  // product string + model suffix, e.g. "KORVEX-12/COFDM"
    std::string mainVersion;
    std::string serialNumber;
    std::string interfaceVersion;
};

// Reads who the attached instrument is and what it is running.
class Identification {
  public:
    explicit Identification(CommandLink& link) : link_(link) {}

    // Finds the instrument and reads its identity, then sends "*PW2". Nothing when no
    // instrument is attached. (The main window adds its lock and labels around this.)
    std::optional<InstrumentIdentity> ConnectInstrument();

    std::string ReadMainVersion();
    std::string ReadModelSuffix();
    std::string ReadInterfaceVersion();
    std::string ReadSerialNumber();

    // 112 boot, 113 loader, 114 main program, 20 none of these; -253 wrong identity block;
    // -96 a query was not sent.
    int CheckDeviceVersion();

  private:
    using Extractor = std::string (*)(const Report& block);

    // Sends one identity query, reads its answer into the query's kept block, cuts it at its
    // CR and extracts the value: "-1" when the query was not written, "0" without a CR.
    std::string QueryIdentity(std::string_view query, Report& block, Extractor extract);

    CommandLink& link_;
    // The last answer to each identity query.
    Report versionBlock_{};
    Report serialBlock_{};
    Report modelBlock_{};
};

// The bytes that the hex pairs of an identity block answer (without its echo) stand for, up to
// the first zero byte; upper- and lower-case digits count, an odd last digit is ignored.
// Nothing when a pair before the zero byte is not hexadecimal.
std::optional<std::string> DecodeIdentityBlock(std::string_view hexPairs);

}  // namespace korvex
