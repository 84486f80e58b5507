#include <cstdio>
#include <optional>
#include <string>

#include "base/error_table.h"
#include "base/show_error.h"
#include "cli/cli_commands.h"
#include "link/instrument.h"

namespace korvex {
namespace {

void PrintField(const char* caption, const std::string& value) {
    std::printf("%s: %s\n", caption, value.c_str());
}

}  // namespace

int RunIdentify(Instrument& instrument) {
    const std::optional<InstrumentIdentity> identity = instrument.Identify().ConnectInstrument();
    const std::string none = "--";
    PrintField("Model", identity ? identity->model : none);
    PrintField("KORVEX-12 Version", identity ? identity->mainVersion : none);
    PrintField("Serial Number", identity ? identity->serialNumber : none);
    PrintField("IO Interface Version", identity ? identity->interfaceVersion : none);
    PrintField("Device State",
               identity ? std::to_string(instrument.Identify().CheckDeviceVersion()) : none);
    return identity ? 0 : 1;
}

int RunSetClock(Instrument& instrument) {
    // Without an instrument every command would retry and report on its own: say it once.
    if (!instrument.Hid().FindDevice()) {
        ShowError(err::kCommunication);
        return 1;
    }
    instrument.Commands().SetInstrumentClock();
    return 0;
}

}  // namespace korvex
