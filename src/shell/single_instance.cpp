#include "shell/single_instance.h"

#include <QDir>

namespace korvex {
namespace {

constexpr char kLockName[] = "OneOnlyKORVEX10SE.lock";

}  // namespace

SingleInstanceGuard::SingleInstanceGuard(const QString& lockDirectory)
    : lock_(QDir(lockDirectory).filePath(QLatin1String(kLockName))) {
    // Only a dead owner makes the lock stale: the default age limit would let a second copy
    // take the lock from one that has simply been running for half a minute.
    lock_.setStaleLockTime(0);
}

SingleInstanceGuard::SingleInstanceGuard() : SingleInstanceGuard(QDir::tempPath()) {}

bool SingleInstanceGuard::TryTake() {
    return lock_.isLocked() || lock_.tryLock(0);
}

}  // namespace korvex
