#include <QDateTime>
#include <cstdio>
#include <optional>
#include <string>

#include "base/error_table.h"
#include "base/outcome_text.h"
#include "base/show_error.h"
#include "cli/cli_commands.h"
#include "cli/outcome_line.h"
#include "cli/terminal_text.h"
#include "link/instrument.h"

namespace korvex {
namespace {

void PrintField(const char* caption, const std::string& value) {
    std::printf("%s: %s\n", caption, EscapedText(value).c_str());
}

bool IsProgramState(int state) {
    return state == kBootProgram || state == kLoaderProgram || state == kMainProgram;
}

}  // namespace

int RunIdentify(Instrument& instrument) {
    const std::optional<InstrumentIdentity> identity = instrument.Identify().ConnectInstrument();
    const std::string none = "--";
    PrintField("Model", identity ? identity->model : none);
    PrintField("KORVEX-12 Version", identity ? identity->mainVersion : none);
    PrintField("Serial Number", identity ? identity->serialNumber : none);
    PrintField("IO Interface Version", identity ? identity->interfaceVersion : none);
    if (!identity) {
        PrintField("Device State", none);
        return 1;
    }
    // Answers may have been printed although nothing reached the instrument: only a running
    // program that says who it is counts as identified.
    const int state = instrument.Identify().CheckDeviceVersion();
    PrintField("Device State", std::to_string(state));
    return IsProgramState(state) ? 0 : 1;
}

int RunSetClock(Instrument& instrument) {
    // Without an instrument every command would retry and report on its own: say it once.
    if (!instrument.Hid().FindDevice()) {
        ShowError(err::kCommunication);
        return 1;
    }
    const QDateTime now = QDateTime::currentDateTime();
    instrument.Commands().SetInstrumentClock(now);
    SetOutcomeLine(ClockSetText(now));
    return 0;
}

}  // namespace korvex
