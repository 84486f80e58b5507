/*
 * Wraps a HID port so that every command that gets through is recorded. Once the cable is pulled,
 * every open, write and read fails until PlugIn. Write tests the pull prefix before recording or
 * forwarding, so the matching command itself never reaches the port.
 */
#include "support/pullable_cable.h"

#include "support/fake_hid_port.h"

namespace korvex::test {

bool PullableCable::Open(const std::string& product) {
    return !pulled_ && port_.Open(product);
}

bool PullableCable::Write(const Report& report) {
    const std::string command = CommandText(report);
    // rfind(prefix, 0) == 0 is a starts-with test; the pull then sticks for all later calls.
    if (!pullBefore_.empty() && command.rfind(pullBefore_, 0) == 0) {
        pulled_ = true;
    }
    if (pulled_) {
        return false;
    }
    commands.push_back(command);
    return port_.Write(report);
}

ReadStatus PullableCable::Read(Report& report, int timeoutMs) {
    return pulled_ ? ReadStatus::Failed : port_.Read(report, timeoutMs);
}

bool PullableCable::Sent(const std::string& prefix) const {
    for (const std::string& command : commands) {
        if (command.rfind(prefix, 0) == 0) {
            return true;
        }
    }
    return false;
}

}  // namespace korvex::test
