#pragma once

#include <QLockFile>
#include <QString>
#include <functional>
#include <memory>

class QLocalServer;

namespace korvex {

// At most one copy of the program per user: a lock file in the user's runtime folder, held for
// the life of the process. A lock left by a crashed copy does not block the next start. The
// copy that holds it listens beside it, so a later start can bring its window to the front.
class SingleInstanceGuard {
  public:
    explicit SingleInstanceGuard(const QString& lockDirectory);
    SingleInstanceGuard();  // in the user's runtime folder
    ~SingleInstanceGuard();
    SingleInstanceGuard(const SingleInstanceGuard&) = delete;
    SingleInstanceGuard& operator=(const SingleInstanceGuard&) = delete;

    // True when this process now holds the lock; false while another copy runs.
    bool TryTake();

    // While this copy holds the lock, each later start that calls ShowRunningCopy runs `show`
    // (from the event loop). False when nothing could listen.
    bool ListenForLaterStarts(std::function<void()> show);

    // For a copy that did not get the lock: asks the running copy to show its window. False
    // when it could not be reached.
    bool ShowRunningCopy();

  private:
    QString serverName_;
    QLockFile lock_;
    std::unique_ptr<QLocalServer> server_;
};

}  // namespace korvex
