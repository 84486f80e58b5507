/*
 * Tests the writing and reading of channel plan group files on a fresh set of work directories for
 * each test. WriteGroupFile takes a path and member names and returns a Result whose Code() is
 * compared with the err constants. ReadGroupFile takes a path, the current library names and a
 * PlanGroup, and fills that group, copying each matched library plan into the temporary folder as
 * its working copy. init rebuilds the directories and the group before every test, so each test
 * starts from its own folders and an empty group. The checks cover the exact saved bytes, the size
 * limits, the line limit on reading, matching without regard to case, and failures that leave
 * earlier state as it was.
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

namespace {

// Builds count different plan names p0.c12, p1.c12 and so on, so the size tests need no library
// files; Names(11) ends with p10.c12.
std::vector<QString> Names(int count) {
    std::vector<QString> names;
    for (int i = 0; i < count; ++i) {
        names.push_back(QString("p%1.c12").arg(i));
    }
    return names;
}

}  // namespace

class GroupFileTest : public QObject {
    Q_OBJECT

  private slots:
    // Runs before each test: emplace destroys the previous GroupDirs and makes a new one, the
    // group is rebuilt on the new directories, and the library gets a.c12 from two.c12 and b.c12
    // from three.c12.
    void init() {
        dirs_.emplace();
        group_ = PlanGroup(dirs_->Dirs());
        QVERIFY(dirs_->AddLibraryPlan("two.c12", "a.c12"));
        QVERIFY(dirs_->AddLibraryPlan("three.c12", "b.c12"));
    }

    void savingWritesExactlyEightLines() {
        const QString path = dirs_->Root("pair.t12");
        QVERIFY(WriteGroupFile(path, {"a.c12", "b.c12"}));
        // The expected bytes are the banner, the two section lines and the two names, each ended
        // by CR LF, then [END] with no line break after it.
        QCOMPARE(
            ReadBytes(path),
            CrLfLines(kBanner + QList<QByteArray>{"[CHANNEL PLANS]", "[FILES]", "a.c12", "b.c12"}) +
                "[END]");
    }

    // Both refused sizes lie just outside the accepted range of one to ten members;
    // tenMembersCanBeSaved covers the upper bound.
    void savingRefusesEmptyAndOversizedGroups_data() {
        QTest::addColumn<int>("members");
        QTest::addColumn<int>("result");
        QTest::newRow("empty") << 0 << err::kNoChannelPlan;
        QTest::newRow("eleven") << 11 << err::kLimitTenPlans;
    }
    void savingRefusesEmptyAndOversizedGroups() {
        QFETCH(int, members);
        QFETCH(int, result);
        const QString path = dirs_->Root("g.t12");
        QCOMPARE(WriteGroupFile(path, Names(members)).Code(), result);
        // A refused save must not leave even an empty file behind.
        QVERIFY(!QFile::exists(path));
    }

    void tenMembersCanBeSaved() { QVERIFY(WriteGroupFile(dirs_->Root("g.t12"), Names(10))); }

    void aFileThatCannotBeCreatedGives18() {
        // A plain file named plain makes plain/g.t12 a path whose folder cannot exist, so the file
        // cannot be created.
        QVERIFY(WriteBytes(dirs_->Root("plain"), "x"));
        QCOMPARE(WriteGroupFile(dirs_->Root("plain/g.t12"), {"a.c12"}).Code(),
                 err::kCannotCreateFile);
    }

    void aFailedSaveKeepsThePreviousFile() {
        // A name at the file system's length limit leaves no room for the name of the
        // temporary file the save writes first, so the save fails after the old file existed.
        const QString path = dirs_->Root(QString(250, 'g') + ".t12");
        // 250 letters plus ".t12" make a 254-character name; writing "previous" first shows that
        // the failed save leaves those bytes alone.
        QVERIFY(WriteBytes(path, "previous"));
        QCOMPARE(WriteGroupFile(path, {"a.c12"}).Code(), err::kCannotCreateFile);
        QCOMPARE(ReadBytes(path), QByteArray("previous"));
    }

    void aSavedGroupReadsBackInOrder() {
        const QString path = dirs_->Root("pair.t12");
        QVERIFY(WriteGroupFile(path, {"b.c12", "a.c12"}));
        // The library list comes from Library(), read from the channel plan folder after init
        // added a.c12 and b.c12.
        QVERIFY(ReadGroupFile(path, Library(), group_));
        // Members keep the order of the file, not of the library, and the group name is the file
        // name without its folder.
        QCOMPARE(group_.Members(), (std::vector<QString>{"b.c12", "a.c12"}));
        QCOMPARE(group_.GroupName(), QString("pair.t12"));
        // Reading makes working copies in the temporary folder that are byte for byte equal to the
        // library plans.
        QCOMPARE(ReadBytes(dirs_->Temp("a.c12")), ReadBytes(dirs_->Library("a.c12")));
        QVERIFY(QFile::exists(dirs_->Temp("b.c12")));
    }

    void entriesNotInTheLibraryAreSkipped() {
        const QString path = dirs_->Root("other.t12");
        // x.c12 is not in the library and ../a.c12 matches no library name as written; the second
        // [FILES] line and the blank line add nothing, so the group ends empty yet still takes the
        // file's name.
        QVERIFY(WriteBytes(path, "[FILES]\nx.c12\n../a.c12\n[FILES]\n\n[END]"));
        QVERIFY(ReadGroupFile(path, Library(), group_));
        QVERIFY(group_.IsEmpty());
        QCOMPARE(group_.GroupName(), QString("other.t12"));
        // The ../ entry must not produce a.c12 in the root folder.
        QVERIFY(!QFile::exists(dirs_->Root("a.c12")));
    }

    void namesMatchTheLibraryWhateverTheirCase() {
        const QString path = dirs_->Root("case.t12");
        // CR LF line ends and upper-case A.C12: the member keeps the spelling from the file, while
        // its working copy holds the bytes of library a.c12.
        QVERIFY(WriteBytes(path, "[FILES]\r\nA.C12\r\n[END]"));
        QVERIFY(ReadGroupFile(path, Library(), group_));
        QCOMPARE(group_.Members(), std::vector<QString>{"A.C12"});
        QCOMPARE(ReadBytes(group_.WorkingCopyPath(0)), ReadBytes(dirs_->Library("a.c12")));
    }

    void aLastLineWithoutLineBreakKeepsItsLastLetter() {
        const QString path = dirs_->Root("cut.t12");
        // b.c12 is the last line and has no line break; it must be read whole, not cut short by
        // one letter.
        QVERIFY(WriteBytes(path, "[FILES]\r\na.c12\r\nb.c12"));
        QVERIFY(ReadGroupFile(path, Library(), group_));
        QCOMPARE(group_.Members(), (std::vector<QString>{"a.c12", "b.c12"}));
    }

    // endLine is the line number [END] will have; 50 is the last one accepted.
    void moreThanFiftyLinesGive65_data() {
        QTest::addColumn<int>("endLine");
        QTest::addColumn<int>("result");
        QTest::newRow("[END] as 50th line") << 50 << 0;
        QTest::newRow("[END] as 51st line") << 51 << err::kUnableToOpenFile;
    }
    void moreThanFiftyLinesGive65() {
        QFETCH(int, endLine);
        QFETCH(int, result);
        QList<QByteArray> lines =
            kBanner + QList<QByteArray>{"[CHANNEL PLANS]", "[FILES]", "a.c12", "b.c12"};
        while (lines.size() < endLine - 1) {
            lines.append("missing.c12");
        }
        const QString path = dirs_->Root("long.t12");
        QVERIFY(WriteBytes(path, CrLfLines(lines) + "[END]"));
        QCOMPARE(ReadGroupFile(path, Library(), group_).Code(), result);
        // Either way a.c12 and b.c12, read before the limit, stay as members; only the group name
        // tells success (set) from failure (empty).
        QCOMPARE(group_.Members(), (std::vector<QString>{"a.c12", "b.c12"}));
        QCOMPARE(group_.GroupName().isEmpty(), result != 0);
    }

    void theFilesLineClearsTheGroup() {
        QVERIFY(group_.AddFromLibrary("a.c12"));
        QVERIFY(group_.AddFromLibrary("b.c12"));
        const QString path = dirs_->Root("b.t12");
        // The group already holds a and b; the file's [FILES] line clears it before b.c12 is read,
        // so a's working copy is deleted and b's remains.
        QVERIFY(WriteBytes(path, "[CHANNEL PLANS]\n[FILES]\nb.c12\n[END]"));
        QVERIFY(ReadGroupFile(path, Library(), group_));
        QCOMPARE(group_.Members(), std::vector<QString>{"b.c12"});
        QVERIFY(!QFile::exists(dirs_->Temp("a.c12")));
        QVERIFY(QFile::exists(dirs_->Temp("b.c12")));
    }

    // The technician chose the file: that it cannot be opened is said (-65), not passed over.
    void aFileThatCannotBeOpenedChangesNothing() {
        // State set before the failed read; it must survive unchanged.
        QVERIFY(group_.AddFromLibrary("a.c12"));
        group_.SetGroupName("mine.t12");
        QCOMPARE(ReadGroupFile(dirs_->Root("missing.t12"), Library(), group_).Code(),
                 err::kUnableToOpenFile);
        QCOMPARE(group_.Members(), std::vector<QString>{"a.c12"});
        QCOMPARE(group_.GroupName(), QString("mine.t12"));
    }

    void aWorkingCopyThatCannotBeWrittenIsReported() {
        const QString path = dirs_->Root("pair.t12");
        QVERIFY(WriteGroupFile(path, {"a.c12", "b.c12"}));
        QVERIFY(QDir().mkpath(dirs_->Temp("a.c12")));  // a folder where the copy would go
        // The failure on a.c12 does not stop the read: b.c12 still joins, but the group name stays
        // empty because the read was not complete.
        QCOMPARE(ReadGroupFile(path, Library(), group_).Code(), err::kUnableToSaveFile);
        QCOMPARE(group_.Members(), std::vector<QString>{"b.c12"});
        QVERIFY(group_.GroupName().isEmpty());
    }

    // Listed in the library but not readable (here a folder of that name): the library plan
    // is at fault, not the working copy.
    void aLibraryPlanThatCannotBeReadIsReported() {
        const QString path = dirs_->Root("pair.t12");
        QVERIFY(WriteGroupFile(path, {"x.c12", "a.c12"}));
        QVERIFY(QDir().mkpath(dirs_->Library("x.c12")));
        // The library list is given by hand because LibraryPlanNames skips folders, yet the read
        // must meet x.c12 as a library entry and fail on opening it.
        QCOMPARE(ReadGroupFile(path, {"x.c12", "a.c12"}, group_).Code(), err::kUnableToOpenFile);
        QCOMPARE(group_.Members(), std::vector<QString>{"a.c12"});
        QVERIFY(group_.GroupName().isEmpty());
    }

    void garbageDoesNotCrash_data() { AddGarbageRows(); }
    void garbageDoesNotCrash() {
        QFETCH(QByteArray, content);
        const QString path = dirs_->Root("garbage.t12");
        QVERIFY(WriteBytes(path, content));
        const Result result = ReadGroupFile(path, Library(), group_);
        // Any content may fail only as unreadable, and the group never grows past
        // kMaxGroupFileLines members, whatever the file holds.
        QVERIFY(result.Ok() || result.Code() == err::kUnableToOpenFile);
        QVERIFY(group_.Count() <= kMaxGroupFileLines);
    }

  private:
    // Lists the library afresh on each call, so plans a test adds are included.
    std::vector<QString> Library() const { return LibraryPlanNames(dirs_->Dirs().channelPlanDir); }

    std::optional<GroupDirs> dirs_;
    // A placeholder built on empty directories; init replaces it before any test uses it.
    PlanGroup group_{WorkDirectories{}};
};

// No widgets are needed, so the tests run without a GUI application.
QTEST_GUILESS_MAIN(GroupFileTest)
#include "test_group_file.moc"
