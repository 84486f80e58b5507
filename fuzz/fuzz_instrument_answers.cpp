// Instrument answers of any content: every report the instrument may send must go through the
// command link and the identification without a crash.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "base/show_error.h"
#include "link/instrument.h"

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
    (void)DecodeIdentityBlock(std::string(reinterpret_cast<const char*>(data), size));
    return 0;
}
