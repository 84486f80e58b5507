#pragma once

#include <vector>

#include <QString>

#include "base/result.h"
#include "base/settings.h"

namespace korvex {

// A channel-plan group: the ordered member names and their working copies, one file per
// member under the member's name in the temporary-files directory. The working copies are
// made when a member joins and deleted when it leaves; the library is changed only by
// CopyToLibrary. The group never deletes its files on its own: the editor window decides
// when (it keeps them while a transfer runs).
class PlanGroup {
  public:
    // Working copies live in `dirs.tempDir`; library plans in `dirs.channelPlanDir`.
    explicit PlanGroup(WorkDirectories dirs) : dirs_(std::move(dirs)) {}

    // The most members "<<" accepts and a group file or transmit group file may hold.
    static constexpr int kMaxMembers = 10;

    const std::vector<QString>& Members() const { return members_; }
    int Count() const { return static_cast<int>(members_.size()); }
    bool IsEmpty() const { return members_.empty(); }
    // The position of the member of that name, or -1.
    int IndexOf(const QString& name) const;
    // The working copy of the member at `index`; empty for an index outside the group.
    QString WorkingCopyPath(int index) const;

    // The bare name of the group file last opened or saved; empty for a new group.
    const QString& GroupName() const { return groupName_; }
    void SetGroupName(const QString& name) { groupName_ = name; }

    // "<<": the library plan joins at the end, unless it is a member already (nothing changes).
    // @returns success; -17 with ten members; -153 the library file is no plan file; -65 it
    // cannot be read; -93 its working copy could not be written. Nothing is copied on failure.
    Result AddFromLibrary(const QString& libraryName);

    // Copies the library plan `libraryName` to the working copy `memberName` and appends
    // `memberName`, without the limit and duplicate tests (a group file may name a plan
    // twice).
    // @returns success; -65 the library plan cannot be read, -93 the copy could not be
    // written, and nothing appended then.
    Result JoinFromLibrary(const QString& libraryName, const QString& memberName);

    // A received plan is written straight into the temporary-files directory: that file is
    // already the member's working copy.
    void AdoptWorkingCopy(const QString& name);

    // Deletes the member's working copy and removes it; the group name goes with the last
    // member. An index outside the group does nothing.
    void RemoveMember(int index);

    // Rename: the working copy is copied to the chosen path and the member moves to the end
    // under the chosen bare name, its old working copy deleted. A path outside the
    // temporary-files directory is written too, and the new working copy is made beside the
    // others so the member keeps its plan. An index outside the group or a path without a name
    // changes nothing.
    // @returns success; -65 the working copy is missing; -93 a copy could not be written. On
    // failure the group is unchanged.
    Result RenameMember(int index, const QString& chosenPath);

    // ">>": copies the member's working copy into the library under the member's name,
    // replacing a library file of that name. An index outside the group copies nothing.
    // @returns success; -65 the working copy is missing; -93 the copy could not be written (the
    // library file is then untouched).
    Result CopyToLibrary(int index) const;

    // Deletes every working copy, empties the group and its name.
    void ClearGroup();

  private:
    void DeleteWorkingCopyUnlessShared(const QString& name) const;

    QString LibraryPath(const QString& name) const;
    QString WorkingCopyPathFor(const QString& name) const;
    bool WorkingCopiesAreLibraryPlans() const;

    WorkDirectories dirs_;
    std::vector<QString> members_;
    QString groupName_;
};

// Whether a group file or transmit group file may hold `members`.
// @returns success; -16 for none, -17 for more than ten.
Result CheckMemberCount(const std::vector<QString>& members);

}  // namespace korvex
