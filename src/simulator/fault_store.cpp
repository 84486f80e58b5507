#include <QSettings>
#include <algorithm>

#include "simulator/state_store.h"

namespace korvex {
namespace {

// Longer than any read of the program waits: enough to show a time-out, no more.
constexpr int kMaxLatencyMs = 60000;
constexpr int kMaxCount = 1000000;

int Count(const QSettings& ini, const char* key, int maximum) {
    bool numeric = false;
    const int value = ini.value(QLatin1String(key)).toInt(&numeric);
    return numeric ? std::clamp(value, 0, maximum) : 0;
}

// Only the two statuses that mean failure are worth forcing; anything else is no fault.
std::optional<std::uint8_t> ForcedStatus(const QSettings& ini) {
    bool numeric = false;
    const int value = ini.value("faults/forcedStatus").toInt(&numeric);
    if (numeric && (value == 0 || value == 2)) {
        return static_cast<std::uint8_t>(value);
    }
    return std::nullopt;
}

}  // namespace

FaultSettings LoadFaultSettings(const QString& directory) {
    FaultSettings faults;
    const QSettings ini(StateFilePath(directory), QSettings::IniFormat);
    if (ini.status() != QSettings::NoError) {
        return faults;
    }
    faults.attached = ini.value("faults/attached", true).toBool();
    faults.latencyMs = Count(ini, "faults/latencyMs", kMaxLatencyMs);
    faults.failWrites = Count(ini, "faults/failWrites", kMaxCount);
    faults.dropAnswers = Count(ini, "faults/dropAnswers", kMaxCount);
    faults.garbageAnswers = Count(ini, "faults/garbageAnswers", kMaxCount);
    faults.forcedStatus = ForcedStatus(ini);
    faults.unanswered = ini.value("faults/unanswered").toString().toStdString();
    return faults;
}

}  // namespace korvex
