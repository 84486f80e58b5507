#include "shell/ui/single_instance.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

namespace korvex {
namespace {

constexpr char kLockName[] = "OneOnlyKORVEX10SE.lock";
constexpr char kServerName[] = "OneOnlyKORVEX10SE.show";
// A local connection is made or refused at once; this only bounds a running copy that hangs.
constexpr int kConnectTimeoutMs = 1000;

QString LockDirectory() {
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return runtime.isEmpty() ? QDir::tempPath() : runtime;
}

// A socket in the lock's folder where sockets are files, so it is as private as the lock; a
// named pipe of the user's own name elsewhere.
QString ServerName(const QString& lockDirectory) {
#ifdef Q_OS_WIN
    return QString::fromLatin1(kServerName) + QLatin1Char('-') + qEnvironmentVariable("USERNAME");
#else
    return QDir(lockDirectory).filePath(QLatin1String(kServerName));
#endif
}

}  // namespace

SingleInstanceGuard::SingleInstanceGuard(const QString& lockDirectory)
    : serverName_(ServerName(lockDirectory)),
      lock_(QDir(lockDirectory).filePath(QLatin1String(kLockName))) {
    // Only a dead owner makes the lock stale: the default age limit would let a second copy
    // take the lock from one that has simply been running for half a minute.
    lock_.setStaleLockTime(0);
}

// The user's own runtime folder, not the shared temporary one: another user's copy must not
// block this one, nor leave a lock behind that this user cannot remove.
SingleInstanceGuard::SingleInstanceGuard() : SingleInstanceGuard(LockDirectory()) {}

SingleInstanceGuard::~SingleInstanceGuard() = default;

bool SingleInstanceGuard::TryTake() {
    return lock_.isLocked() || lock_.tryLock(0);
}

bool SingleInstanceGuard::ListenForLaterStarts(std::function<void()> show) {
    if (!lock_.isLocked()) {
        return false;
    }
    // Whoever held the lock before is gone: a socket it left behind is stale.
    QLocalServer::removeServer(serverName_);
    server_ = std::make_unique<QLocalServer>();
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    // A connection is the whole request.
    QObject::connect(server_.get(), &QLocalServer::newConnection, server_.get(),
                     [server = server_.get(), show = std::move(show)] {
                         while (QLocalSocket* later = server->nextPendingConnection()) {
                             later->disconnectFromServer();
                             later->deleteLater();
                             show();
                         }
                     });
    return server_->listen(serverName_);
}

bool SingleInstanceGuard::ShowRunningCopy() {
    QLocalSocket socket;
    socket.connectToServer(serverName_);
    return socket.waitForConnected(kConnectTimeoutMs);
}

}  // namespace korvex
