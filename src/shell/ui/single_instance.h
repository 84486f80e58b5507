#pragma once

#include <QLockFile>
#include <QString>

namespace korvex {

// At most one copy of the program per user: a lock file in the user's runtime folder, held for
// the life of the process. A lock left by a crashed copy does not block the next start.
class SingleInstanceGuard {
  public:
    explicit SingleInstanceGuard(const QString& lockDirectory);
    SingleInstanceGuard();  // in the user's runtime folder
    SingleInstanceGuard(const SingleInstanceGuard&) = delete;
    SingleInstanceGuard& operator=(const SingleInstanceGuard&) = delete;

    // True when this process now holds the lock; false while another copy runs.
    bool TryTake();

  private:
    QLockFile lock_;
};

}  // namespace korvex
