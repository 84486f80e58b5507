#include "groups/plan_group.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "base/error_table.h"
#include "base/file_utils.h"
#include "groups/plan_library.h"
#include "plans/plan_file.h"

namespace korvex {
namespace {

bool SameFile(const QString& a, const QString& b) {
    return QFileInfo(a) == QFileInfo(b);
}

bool CanRead(const QString& path) {
    QFile file(path);
    return FileExists(path) && file.open(QIODevice::ReadOnly);
}

// -65 when the source cannot be read, -93 when the copy cannot be written: the technician is
// told which of the two files is at fault.
Result CopyPlan(const QString& source, const QString& destination) {
    if (!CanRead(source)) {
        return err::kUnableToOpenFile;
    }
    if (SameFile(source, destination)) {
        return {};
    }
    QDir().mkpath(QFileInfo(destination).absolutePath());
    return CopyTextFile(source, destination) ? Result() : Result(err::kUnableToSaveFile);
}

}  // namespace

QString PlanGroup::WorkingCopyPathFor(const QString& name) const {
    return JoinPath(dirs_.tempDir, name);
}

QString PlanGroup::LibraryPath(const QString& name) const {
    return LibraryPlanPath(dirs_, name);
}

// A technician may point the temporary-files directory at the library itself. The working
// copies are then the library's own plans, and deleting them would destroy those plans.
bool PlanGroup::WorkingCopiesAreLibraryPlans() const {
    return SameFile(dirs_.tempDir, dirs_.channelPlanDir);
}

int PlanGroup::IndexOf(const QString& name) const {
    for (int i = 0; i < Count(); ++i) {
        if (members_[static_cast<std::size_t>(i)].compare(name, kFileNameCase) == 0) {
            return i;
        }
    }
    return -1;
}

QString PlanGroup::WorkingCopyPath(int index) const {
    if (index < 0 || index >= Count()) {
        return {};
    }
    return WorkingCopyPathFor(members_[static_cast<std::size_t>(index)]);
}

Result PlanGroup::AddFromLibrary(const QString& libraryName) {
    if (Count() >= kMaxMembers) {
        return err::kLimitTenPlans;
    }
    if (IndexOf(libraryName) >= 0) {
        return {};
    }
    if (!IsChannelPlanFile(LibraryPath(libraryName))) {
        return err::kIncorrectFormatFile;
    }
    return JoinFromLibrary(libraryName, libraryName);
}

Result PlanGroup::JoinFromLibrary(const QString& libraryName, const QString& memberName) {
    const Result copied = CopyPlan(LibraryPath(libraryName), WorkingCopyPathFor(memberName));
    if (copied) {
        members_.push_back(memberName);
    }
    return copied;
}

void PlanGroup::AdoptWorkingCopy(const QString& name) {
    members_.push_back(name);
}

void PlanGroup::RemoveMember(int index) {
    if (index < 0 || index >= Count()) {
        return;
    }
    const QString name = members_[static_cast<std::size_t>(index)];
    members_.erase(members_.begin() + index);
    DeleteWorkingCopyUnlessShared(name);
    if (members_.empty()) {
        groupName_.clear();
    }
}

Result PlanGroup::RenameMember(int index, const QString& chosenPath) {
    const QString newName = QFileInfo(chosenPath).fileName();
    if (index < 0 || index >= Count() || newName.isEmpty()) {
        return {};
    }
    const QString oldCopy = WorkingCopyPath(index);
    const QString newCopy = WorkingCopyPathFor(newName);
    // Renamed onto itself: deleting the "old" copy would delete the plan.
    const bool sameWorkingCopy = SameFile(oldCopy, newCopy);
    if (const Result copied = CopyPlan(oldCopy, chosenPath); !copied) {
        return copied;
    }
    if (!SameFile(chosenPath, newCopy)) {
        if (const Result copied = CopyPlan(oldCopy, newCopy); !copied) {
            return copied;
        }
    }
    const QString oldName = members_[static_cast<std::size_t>(index)];
    members_.erase(members_.begin() + index);
    members_.push_back(newName);
    if (!sameWorkingCopy) {
        DeleteWorkingCopyUnlessShared(oldName);
    }
    return {};
}

Result PlanGroup::CopyToLibrary(int index) const {
    if (index < 0 || index >= Count()) {
        return {};
    }
    return CopyPlan(WorkingCopyPath(index), LibraryPath(members_[static_cast<std::size_t>(index)]));
}

void PlanGroup::ClearGroup() {
    const std::vector<QString> leaving = std::move(members_);
    members_.clear();
    groupName_.clear();
    for (const QString& name : leaving) {
        DeleteWorkingCopyUnlessShared(name);
    }
}

// A group file may name one plan twice; both members then live in one working copy, which
// must stay until the last of them leaves.
void PlanGroup::DeleteWorkingCopyUnlessShared(const QString& name) const {
    if (IndexOf(name) >= 0 || WorkingCopiesAreLibraryPlans()) {
        return;
    }
    DeleteFile(WorkingCopyPathFor(name));
}

Result CheckMemberCount(const std::vector<QString>& members) {
    if (members.empty()) {
        return err::kNoChannelPlan;
    }
    if (members.size() > static_cast<std::size_t>(PlanGroup::kMaxMembers)) {
        return err::kLimitTenPlans;
    }
    return {};
}

}  // namespace korvex
