/*
 * Tests PlanGroup, the list of member plans that each have a working copy in the temporary folder,
 * and LibraryPlanNames, which lists the channel plan folder. init makes fresh directories,
 * rebuilds the group on them and puts a.c12, b.c12 and c.c12 in the library. The tests check the
 * rules for membership (no duplicates from the library, the ten-plan limit, the format check).
 * They also check that removing, renaming and clearing delete the right working copies, and that
 * library files survive removal, clearing and a library used as the temporary folder.
 */
#include <QtTest>
#include <optional>

#include "base/error_table.h"
#include "group_test_dirs.h"
#include "groups/group_file.h"
#include "groups/plan_group.h"
#include "groups/plan_library.h"

using namespace korvex;
using namespace korvex::test;

class PlanGroupTest : public QObject {
    Q_OBJECT

  private slots:
    void init() {
        dirs_.emplace();
        group_ = PlanGroup(dirs_->Dirs());
        QVERIFY(dirs_->AddLibraryPlan("two.c12", "a.c12"));
        QVERIFY(dirs_->AddLibraryPlan("three.c12", "b.c12"));
        QVERIFY(dirs_->AddLibraryPlan("two.c12", "c.c12"));
    }

    void libraryListsPlanFilesAsAFileListDoes() {
        QVERIFY(dirs_->AddLibraryPlan("two.c12", "B2.c12"));
        QVERIFY(dirs_->AddLibraryPlan("two.c12", "d.C12"));
        QVERIFY(dirs_->AddLibraryPlan("two.c12", "notes.txt"));
        QVERIFY(QDir().mkpath(dirs_->Library("folder.c12")));
        // Names ending in .c12 in any case are listed, notes.txt and the folder folder.c12 are
        // not, and the order ignores case: B2.c12 falls between b.c12 and c.c12.
        const std::vector<QString> expected = {"a.c12", "b.c12", "B2.c12", "c.c12", "d.C12"};
        QCOMPARE(LibraryPlanNames(dirs_->Dirs().channelPlanDir), expected);
        // A folder that does not exist gives an empty list.
        QVERIFY(LibraryPlanNames(dirs_->Root("missing")).empty());
    }

    void addFromLibraryMakesAWorkingCopy() {
        QVERIFY(group_.AddFromLibrary("a.c12"));
        QCOMPARE(group_.Members(), std::vector<QString>{"a.c12"});
        // The working copy has the member's name and sits in the temporary folder.
        QCOMPARE(group_.WorkingCopyPath(0), dirs_->Temp("a.c12"));
        QCOMPARE(ReadBytes(dirs_->Temp("a.c12")), ReadBytes(dirs_->Library("a.c12")));
    }

    void addingAMemberTwiceAddsItOnce() {
        QVERIFY(group_.AddFromLibrary("a.c12"));
        // The second add of the same name still succeeds but leaves a single member.
        QVERIFY(group_.AddFromLibrary("a.c12"));
        QCOMPARE(group_.Count(), 1);
    }

    void theEleventhPlanIsRefused() {
        // p0.c12 to p10.c12: eleven library plans for ten places.
        for (int i = 0; i < 11; ++i) {
            QVERIFY(dirs_->AddLibraryPlan("two.c12", QString("p%1.c12").arg(i)));
        }
        for (int i = 0; i < 10; ++i) {
            QVERIFY(group_.AddFromLibrary(QString("p%1.c12").arg(i)));
        }
        QCOMPARE(group_.AddFromLibrary("p10.c12").Code(), err::kLimitTenPlans);
        QCOMPARE(group_.Count(), 10);
        // The refused plan gets no working copy.
        QVERIFY(!QFile::exists(dirs_->Temp("p10.c12")));
    }

    void aFileThatIsNoPlanIsRefused() {
        QVERIFY(dirs_->AddLibraryPlan("not_a_plan.c12", "notes.c12"));
        // The format check comes before copying, so a refused file leaves no working copy.
        QCOMPARE(group_.AddFromLibrary("notes.c12").Code(), err::kIncorrectFormatFile);
        QVERIFY(group_.IsEmpty());
        QVERIFY(!QFile::exists(dirs_->Temp("notes.c12")));
    }

    void removingAMemberDeletesItsWorkingCopy() {
        QVERIFY(group_.AddFromLibrary("a.c12"));
        QVERIFY(group_.AddFromLibrary("b.c12"));
        group_.SetGroupName("g.t12");
        // Index 0 removes a.c12; the group keeps its name while a member remains.
        group_.RemoveMember(0);
        QCOMPARE(group_.Members(), std::vector<QString>{"b.c12"});
        QVERIFY(!QFile::exists(dirs_->Temp("a.c12")));
        QCOMPARE(group_.GroupName(), QString("g.t12"));
        group_.RemoveMember(0);
        // Emptying the group clears its name, while the library file stays.
        QVERIFY(group_.GroupName().isEmpty());
        QVERIFY(QFile::exists(dirs_->Library("a.c12")));
    }

    void renameMovesTheMemberToTheEnd() {
        for (const char* name : {"a.c12", "b.c12", "c.c12"}) {
            QVERIFY(group_.AddFromLibrary(name));
        }
        const QByteArray plan = ReadBytes(dirs_->Temp("a.c12"));
        // The new path is in the temporary folder, so the working copy is renamed there: a.c12
        // goes, z.c12 holds the same bytes and joins at the end.
        QVERIFY(group_.RenameMember(0, dirs_->Temp("z.c12")));
        const std::vector<QString> expected = {"b.c12", "c.c12", "z.c12"};
        QCOMPARE(group_.Members(), expected);
        QVERIFY(!QFile::exists(dirs_->Temp("a.c12")));
        QCOMPARE(ReadBytes(dirs_->Temp("z.c12")), plan);
    }

    void renameOntoItselfKeepsThePlan() {
        QVERIFY(group_.AddFromLibrary("a.c12"));
        QVERIFY(group_.AddFromLibrary("b.c12"));
        // Renaming a member to its own path keeps the plan's bytes, yet the member still moves
        // behind b.c12.
        QVERIFY(group_.RenameMember(0, dirs_->Temp("a.c12")));
        QCOMPARE(group_.Members(), (std::vector<QString>{"b.c12", "a.c12"}));
        QCOMPARE(ReadBytes(dirs_->Temp("a.c12")), ReadBytes(dirs_->Library("a.c12")));
    }

    void renameElsewhereKeepsAWorkingCopy() {
        QVERIFY(group_.AddFromLibrary("a.c12"));
        QVERIFY(QDir().mkpath(dirs_->Root("saved")));
        // A target outside the temporary folder gets a copy, and the member, now z.c12, still has
        // a working copy with the same bytes.
        QVERIFY(group_.RenameMember(0, dirs_->Root("saved/z.c12")));
        QCOMPARE(group_.Members(), std::vector<QString>{"z.c12"});
        QCOMPARE(ReadBytes(dirs_->Root("saved/z.c12")), ReadBytes(dirs_->Library("a.c12")));
        QCOMPARE(ReadBytes(group_.WorkingCopyPath(0)), ReadBytes(dirs_->Library("a.c12")));
    }

    void renameOfAMissingWorkingCopyChangesNothing() {
        QVERIFY(group_.AddFromLibrary("a.c12"));
        QVERIFY(QFile::remove(dirs_->Temp("a.c12")));
        // Without the working copy the rename fails, nothing changes and no z.c12 is made.
        QCOMPARE(group_.RenameMember(0, dirs_->Temp("z.c12")).Code(), err::kUnableToOpenFile);
        QCOMPARE(group_.Members(), std::vector<QString>{"a.c12"});
        QVERIFY(!QFile::exists(dirs_->Temp("z.c12")));
    }

    void copyToLibraryReplacesTheLibraryPlan() {
        QVERIFY(group_.AddFromLibrary("a.c12"));
        // The working copy is written with LF line ends.
        QVERIFY(WriteBytes(dirs_->Temp("a.c12"), "edited\n[CHANNELS_OFFSET]\n"));
        QVERIFY(group_.CopyToLibrary(0));
        // The library plan gets the edited text with each LF turned into CR LF.
        QCOMPARE(ReadBytes(dirs_->Library("a.c12")), QByteArray("edited\r\n[CHANNELS_OFFSET]\r\n"));
    }

    void copyToLibraryWithoutWorkingCopyKeepsTheLibraryPlan() {
        QVERIFY(group_.AddFromLibrary("a.c12"));
        const QByteArray library = ReadBytes(dirs_->Library("a.c12"));
        QVERIFY(QFile::remove(dirs_->Temp("a.c12")));
        // The library plan is not replaced when there is nothing to copy from.
        QCOMPARE(group_.CopyToLibrary(0).Code(), err::kUnableToOpenFile);
        QCOMPARE(ReadBytes(dirs_->Library("a.c12")), library);
    }

    void clearGroupDeletesEveryWorkingCopy() {
        QVERIFY(group_.AddFromLibrary("a.c12"));
        QVERIFY(group_.AddFromLibrary("b.c12"));
        QVERIFY(WriteBytes(dirs_->Temp("rx.c12"), "[CHANNELS_OFFSET]\n"));
        // rx.c12 joins from a working copy that already exists, not from the library.
        group_.AdoptWorkingCopy("rx.c12");
        group_.SetGroupName("g.t12");
        group_.ClearGroup();
        QVERIFY(group_.IsEmpty());
        QVERIFY(group_.GroupName().isEmpty());
        // Every file in the temporary folder is gone, the adopted one included, while the three
        // library plans remain.
        QCOMPARE(QDir(dirs_->Dirs().tempDir).entryList(QDir::Files), QStringList());
        QCOMPARE(LibraryPlanNames(dirs_->Dirs().channelPlanDir).size(), std::size_t{3});
    }

    void aWorkingCopySharedByTwoMembersStaysUntilBothLeave() {
        const QString path = dirs_->Root("twice.t12");
        // Unlike AddFromLibrary, a group file may name a plan twice: both members share one
        // working copy, which is deleted only when the second member leaves.
        QVERIFY(WriteBytes(path, "[FILES]\na.c12\na.c12\n[END]"));
        QVERIFY(ReadGroupFile(path, LibraryPlanNames(dirs_->Dirs().channelPlanDir), group_));
        QCOMPARE(group_.Count(), 2);
        group_.RemoveMember(0);
        QVERIFY(QFile::exists(dirs_->Temp("a.c12")));
        group_.RemoveMember(0);
        QVERIFY(!QFile::exists(dirs_->Temp("a.c12")));
    }

    void aLibraryUsedAsTemporaryDirectoryKeepsItsPlans() {
        WorkDirectories dirs = dirs_->Dirs();
        // The temporary and library folders are the same, so the working copies are library files.
        dirs.tempDir = dirs.channelPlanDir;
        group_ = PlanGroup(dirs);
        QVERIFY(group_.AddFromLibrary("a.c12"));
        QVERIFY(group_.RenameMember(0, dirs_->Library("z.c12")));
        group_.ClearGroup();
        // Clearing the group must not delete the plans in the library folder, neither a.c12 nor
        // the renamed z.c12.
        QVERIFY(QFile::exists(dirs_->Library("a.c12")));
        QVERIFY(QFile::exists(dirs_->Library("z.c12")));
    }

  private:
    std::optional<GroupDirs> dirs_;
    PlanGroup group_{WorkDirectories{}};
};

QTEST_GUILESS_MAIN(PlanGroupTest)
#include "test_plan_group.moc"
