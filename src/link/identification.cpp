/*
 * Reads who the attached instrument is and decides which program it runs. Each identity query goes
 * out as a query report, and its answer is kept in that query's own block, cut at its CR and
 * handed to an extractor that takes text from a fixed byte offset. ConnectInstrument finds the
 * device, runs the queries in a fixed order, then sends the power command. CheckDeviceVersion
 * sorts the version answer and, for the loader or main program, confirms the model by decoding the
 * identity block.
 */
#include "link/identification.h"

#include <algorithm>
#include <cstring>

#include "base/conversions.h"
#include "base/error_table.h"
#include "base/event_pump.h"
#include "base/show_error.h"
#include "link/commands.h"

namespace korvex {
namespace {

constexpr std::size_t kValueByte = 8;
constexpr std::size_t kModelByte = 6;

// The text from `start` up to the first zero byte (or the end of the report).
std::string TextFrom(const Report& block, std::size_t start) {
    const auto begin = block.begin() + static_cast<std::ptrdiff_t>(start);
    return std::string(begin, std::find(begin, block.end(), 0));
}

bool BlockHas(const Report& block, std::size_t start, std::string_view text) {
    return start + text.size() <= block.size() &&
           std::memcmp(block.data() + start, text.data(), text.size()) == 0;
}

std::string MainVersionText(const Report& block) {
    static constexpr std::string_view kOtherModel = "KORVEX-37";
    static constexpr std::string_view kBoot = " BOOT";
    // From byte 8, "KORVEX-37 2.10" gives " 2.10", the text right after the model name, and " BOOT
    // 1.0" gives "BOOT 1.0".
    if (BlockHas(block, kValueByte, kOtherModel)) {
        return TextFrom(block, kValueByte + kOtherModel.size());
    }
    if (BlockHas(block, kValueByte, kBoot)) {
        return TextFrom(block, kValueByte + 1);  // without the blank
    }
    return TextFrom(block, kValueByte);
}

std::string SerialNumberText(const Report& block) {
    return TextFrom(block, kValueByte);
}

std::string ModelSuffixText(const Report& block) {
    // "MHKORVEX-12/COFDM...": the suffix is the slash and all after it.
    if (!BlockHas(block, kModelByte, answer::kCofdmModel)) {
        return {};
    }
    // The slash is 11 bytes into the model answer, so it sits at byte 17 and the text starts at
    // byte 18: an answer "MHKORVEX-12/COFDM" cut at its CR yields "/COFDM".
    const std::size_t slash = kModelByte + answer::kCofdmModel.find('/');
    return "/" + TextFrom(block, slash + 1);
}

// 113 loader, 114 main program, 112 boot, 20 none: a later match wins.
int RunningProgram(const std::string& versionAnswer) {
    // The three prefixes are tested in turn and each match overwrites the state. An answer that
    // matches none stays 20.
    int state = kUnknownProgram;
    if (versionAnswer.starts_with(answer::kLoaderRunning)) {
        state = kLoaderProgram;
    }
    if (versionAnswer.starts_with(answer::kBootRunning)) {
        state = kBootProgram;
    }
    if (versionAnswer.starts_with(answer::kMainRunning)) {
        state = kMainProgram;
    }
    return state;
}

}  // namespace

std::optional<std::string> DecodeIdentityBlock(std::string_view hexPairs) {
    std::string bytes;
    for (std::size_t i = 0; i + 1 < hexPairs.size(); i += 2) {
        const std::optional<int> byte = HexByteValue(hexPairs.substr(i, 2));
        if (!byte) {
            return std::nullopt;
        }
        // A zero byte ends the name, so pairs after it are never checked.
        if (*byte == 0) {
            break;
        }
        bytes.push_back(static_cast<char>(*byte));
    }
    return bytes;
}

std::optional<InstrumentIdentity> Identification::ConnectInstrument() {
    if (!link_.Link().FindDevice()) {
        return std::nullopt;
    }
    InstrumentIdentity identity;
    identity.model = link_.Link().ProductName();
    identity.mainVersion = ReadMainVersion();
    // Appended to the product string, e.g. "KORVEX-12/COFDM". It is empty for other models, and
    // "-1" or "0" when the query fails.
    identity.model += ReadModelSuffix();
    ProcessPendingEvents();
    identity.interfaceVersion = ReadInterfaceVersion();
    ProcessPendingEvents();
    identity.serialNumber = ReadSerialNumber();
    // Sent last, after every identity query, and its result is not checked.
    link_.SendCommand(cmd::kPowerCommand);
    ProcessPendingEvents();
    return identity;
}

std::string Identification::ReadMainVersion() {
    return QueryIdentity(cmd::kQueryVersion, versionBlock_, MainVersionText);
}

std::string Identification::ReadSerialNumber() {
    return QueryIdentity(cmd::kQuerySerialNumber, serialBlock_, SerialNumberText);
}

std::string Identification::ReadModelSuffix() {
    return QueryIdentity(cmd::kQueryModel, modelBlock_, ModelSuffixText);
}

std::string Identification::QueryIdentity(std::string_view query, Report& block,
                                          Extractor extract) {
    if (!link_.Exchange(BuildOutputReport(kQueryRequest, query), block)) {
        return "-1";
    }
    // A failed status only shows the error; the answer is still cut and extracted.
    if (InstrumentFailed(block[kStatusByte])) {
        ShowError(err::kUnableToOpenCommunication);
    }
    const auto cr = std::find(block.begin(), block.end(), '\r');
    if (cr == block.end()) {
        return "0";
    }
    // Zeroing from the CR on makes TextFrom stop there.
    std::fill(cr, block.end(), 0);
    return extract(block);
}

std::string Identification::ReadInterfaceVersion() {
    Report answer{};
    if (!link_.Exchange(BuildOutputReport(kInterfaceVersionRequest, {}), answer)) {
        return "-1";
    }
    if (InstrumentFailed(answer[kStatusByte])) {
        ShowError(err::kUnableToOpenCommunication);
    }
    // The status byte is the first character of the version text.
    return TextFrom(answer, kStatusByte);
}

int Identification::CheckDeviceVersion() {
    std::string version;
    if (link_.QueryCommand(cmd::kQueryVersion, version) < 0) {
        return err::kCommunication;
    }
    const int program = RunningProgram(version);
    // Boot and unknown states are returned without reading the identity block.
    if (program != kLoaderProgram && program != kMainProgram) {
        return program;
    }
    std::string identity;
    if (link_.QueryCommand(cmd::kQueryIdentityBlock, identity) < 0) {
        return err::kCommunication;
    }
    // The answer starts with the "*I2" echo, and min keeps substr in range for an answer shorter
    // than the echo.
    const std::string_view pairs =
        std::string_view(identity).substr(std::min(identity.size(), answer::kIdentityEcho.size()));
    const auto name = DecodeIdentityBlock(pairs);
    // Only a block that decodes exactly to the expected name keeps the program state. A pair that
    // is not hex, or any other name, gives -253.
    return name && *name == answer::kIdentityName ? program : err::kEquipmentNotFound;
}

void ShowDeviceStateFailure(int state) {
    if (state == err::kCommunication) {
        return;
    }
    // Negative states are shown as they are. Positive ones, meaning no usable program runs, are
    // shown as a communication error.
    ShowError(state < 0 ? state : err::kCommunication);
}

}  // namespace korvex
