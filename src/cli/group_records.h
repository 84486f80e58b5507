#pragma once

#include <QString>
#include <QTemporaryDir>

#include "base/settings.h"

namespace korvex {

// A group's record file made in a folder of its own (working copies, the merged file and the
// image text), so nothing is left behind in the user's folders. The folder goes with it.
class ScratchGroupImage {
  public:
    // Reads the group against the plan library `libraryDir`. 0 with RecordPath() set; else the
    // code to show (a member with faults has them printed first, one per line).
    int Make(const QString& groupPath, const QString& libraryDir);
    const QString& RecordPath() const { return recordPath_; }
    // The plans of the group the records hold.
    int PlanCount() const { return planCount_; }

  private:
    QTemporaryDir folder_;
    QString recordPath_;
    int planCount_ = 0;
};

// True when the plan library folder exists; otherwise says so on standard error.
bool LibraryFolderExists(const QString& libraryDir);

}  // namespace korvex
