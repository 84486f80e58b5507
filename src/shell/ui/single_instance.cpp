#include "shell/ui/single_instance.h"

#include <QDir>
#include <QStandardPaths>

namespace korvex {
namespace {

constexpr char kLockName[] = "OneOnlyKORVEX10SE.lock";

QString LockDirectory() {
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return runtime.isEmpty() ? QDir::tempPath() : runtime;
}

}  // namespace

SingleInstanceGuard::SingleInstanceGuard(const QString& lockDirectory)
    : lock_(QDir(lockDirectory).filePath(QLatin1String(kLockName))) {
    // Only a dead owner makes the lock stale: the default age limit would let a second copy
    // take the lock from one that has simply been running for half a minute.
    lock_.setStaleLockTime(0);
}

// The user's own runtime folder, not the shared temporary one: another user's copy must not
// block this one, nor leave a lock behind that this user cannot remove.
SingleInstanceGuard::SingleInstanceGuard() : SingleInstanceGuard(LockDirectory()) {}

bool SingleInstanceGuard::TryTake() {
    return lock_.isLocked() || lock_.tryLock(0);
}

}  // namespace korvex
