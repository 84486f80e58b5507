// Instrument answers of any content: every report the instrument may send must go through the
// command link, the identification and the plan directory queries without a crash, and a plan
// file name read from them never leaves its folder.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "base/show_error.h"
#include "link/instrument.h"
#include "transfer/plan_directory.h"

using namespace korvex;

namespace {

// Answers every write with the next 64 bytes of the input, as the data of one input report.
class InputPort : public HidPort {
  public:
    InputPort(const uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    bool Open(const std::string&) override { return true; }
    bool IsOpen() const override { return true; }
    bool Write(const Report&) override {
        pending_ = true;
        return true;
    }
    ReadStatus Read(Report& report, int) override {
        if (!pending_) {
            return ReadStatus::TimedOut;
        }
        pending_ = false;
        report.fill(0);
        const std::size_t count = std::min<std::size_t>(64, size_ - std::min(offset_, size_));
        std::copy_n(data_ + offset_, count, report.begin() + 1);
        offset_ += count;
        return ReadStatus::Received;
    }
    void Close() override {}

  private:
    const uint8_t* data_;
    std::size_t size_;
    std::size_t offset_ = 0;
    bool pending_ = false;
};

class SilentDisplay : public ErrorDisplay {
  public:
    void ShowMessage(const std::string&, const std::string&, MessageIcon) override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static SilentDisplay display;
    SetErrorDisplay(&display);
    Instrument instrument(std::make_unique<InputPort>(data, size));
    instrument.Hid().SetReadTimeoutMs(0);
    (void)instrument.Identify().ConnectInstrument();
    (void)instrument.Identify().CheckDeviceVersion();
    std::string answer;
    (void)instrument.Commands().QueryCommand("*?GC00", answer);
    const int plans = ReadPlanCount(instrument.Commands());
    if (plans < 0 || plans > 15) {
        __builtin_trap();
    }
    std::string name;
    if (ReadPlanFileName(instrument.Commands(), 0, name).Ok() &&
        name.find_first_of("/\\.") != name.size() - 4) {
        __builtin_trap();
    }
    (void)DecodeIdentityBlock(std::string(reinterpret_cast<const char*>(data), size));
    return 0;
}
