/*
 * Implements the HID port over hidapi. Open enumerates every HID device, turns the product strings
 * into text and opens the first matching path that hid_open_path accepts, holding it in a handle
 * that hid_close releases. Write and Read then act on that one handle. Read puts back the
 * report-number byte that hidapi strips, so callers get 65 bytes with byte 0 zero. hidapi is
 * initialised on the first Open only.
 */
#include "link/hidapi_port.h"

#include <hidapi.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "link/hid_device_selection.h"

namespace korvex {
namespace {

constexpr std::size_t kDataSize = kReportSize - 1;

bool HidapiReady() {
    // The function-local static runs hid_init once and keeps the result, so after a failed init
    // every later Open returns false without trying again.
    static const bool ready = hid_init() == 0;
    return ready;
}

struct DeviceCloser {
    void operator()(hid_device* device) const { hid_close(device); }
};
using DeviceHandle = std::unique_ptr<hid_device, DeviceCloser>;

struct EnumerationFree {
    void operator()(hid_device_info* list) const { hid_free_enumeration(list); }
};
using DeviceList = std::unique_ptr<hid_device_info, EnumerationFree>;

class HidapiPort : public HidPort {
  public:
    bool Open(const std::string& product) override {
        Close();
        if (!HidapiReady()) {
            return false;
        }
        // Vendor and product id 0 enumerate all devices. Products and paths are filled in the same
        // order, so an index from MatchingDevices selects the path of the same device.
        const DeviceList list(hid_enumerate(0, 0));
        std::vector<std::string> products;
        std::vector<std::string> paths;
        for (const hid_device_info* info = list.get(); info != nullptr; info = info->next) {
            products.push_back(ProductStringText(info->product_string));
            paths.emplace_back(info->path != nullptr ? info->path : "");
        }
        // A matching device that does not open (busy, no access) leaves the next one a chance.
        for (const std::size_t index : MatchingDevices(products, product)) {
            device_.reset(hid_open_path(paths[index].c_str()));
            if (device_) {
                return true;
            }
        }
        return false;
    }

    bool IsOpen() const override { return device_ != nullptr; }

    bool Write(const Report& report) override {
        if (!device_) {
            return false;
        }
        // hid_write returns the count of bytes written or -1, and only a full 65-byte write counts
        // as success.
        return hid_write(device_.get(), report.data(), report.size()) >=
               static_cast<int>(report.size());
    }

    ReadStatus Read(Report& report, int timeoutMs) override {
        if (!device_) {
            return ReadStatus::Failed;
        }
        using Clock = std::chrono::steady_clock;
        const auto deadline = Clock::now() + std::chrono::milliseconds(std::max(0, timeoutMs));
        std::array<unsigned char, kDataSize> data{};
        for (;;) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            // Cleared so that an EINTR left by an earlier call is not taken as the cause of this
            // read's failure.
            errno = 0;
            // The time left is clamped at 0, so a retry that comes after the deadline only polls
            // what is already queued.
            const int count =
                hid_read_timeout(device_.get(), data.data(), data.size(),
                                 static_cast<int>(std::max<long long>(0, left.count())));
            if (count > 0) {
                // hidapi hands over the data without the report number: put it back in front.
                report.fill(0);
                std::copy_n(data.begin(), std::min<std::size_t>(count, kDataSize),
                            report.begin() + 1);
                return ReadStatus::Received;
            }
            if (count == 0) {
                return ReadStatus::TimedOut;
            }
            // A signal ends the wait early; that is no fault of the device.
            if (errno != EINTR) {
                return ReadStatus::Failed;
            }
            // An interrupted wait retries with what is left of the first deadline: a 100 ms read
            // interrupted at 60 ms waits about 40 ms more.
            if (Clock::now() >= deadline) {
                return ReadStatus::TimedOut;
            }
        }
    }

    void Close() override { device_.reset(); }

  private:
    DeviceHandle device_;
};

}  // namespace

std::unique_ptr<HidPort> MakeHidapiPort() {
    return std::make_unique<HidapiPort>();
}

}  // namespace korvex
