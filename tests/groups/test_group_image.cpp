/*
 * Tests MakeGroupImage, which turns a list of working-copy names into the instrument record file
 * temp.hex in the temporary folder and reports that file's path. init writes the default plan and
 * a good plan as working copies. Each test then calls Make, which points startDir at the temporary
 * folder and stores the reported path in recordPath_. Every failing case checks that recordPath_
 * stays empty and that earlier files are neither replaced nor created.
 */
#include <QtTest>
#include <optional>

#include "base/error_table.h"
#include "group_test_dirs.h"
#include "groups/group_image.h"
#include "support/bad_plans.h"

using namespace korvex;
using namespace korvex::test;

namespace {

// The default channel plan and the records the instrument gets for it.
const QByteArray kDefaultPlan =
    "#=====================================\r\n"
    "KORVEX Vantage S:    PC REMOTE PROGRAM\r\n"
    "#=====================================\r\n"
    "CHANNEL PLAN(1)\r\n"
    "CHANNEL8(CH--,PAL,FM,5.50,1,1)\r\n"
    "ORDER(1)\r\n"
    "[CHANNELS_OFFSET]\r\n"
    "1,CH--,47.75,50.50,0.0,8.0,ON,DIGITAL,6875,DVB,QAM16,AUTO,PAL/BG\r\n";
// The record file expected for default.c12, compared byte for byte.
const QByteArray kDefaultRecords =
    "*FL:0200000280007C\r\n"
    "*FL:1000000043414E414C49545A4143490000000100CC\r\n"
    "*FL:1000100043482D2D000020202A0001102602010057\r\n"
    "*FL:100020005004FFFF01000101FFFF43482D2D6A0529\r\n"
    "*FL:08003000010150FF0000DB1A82\r\n"
    "*FL:00000001FF\r\n";

}  // namespace

class GroupImageTest : public QObject {
    Q_OBJECT

  private slots:
    void init() {
        dirs_.emplace();
        QVERIFY(WriteBytes(dirs_->Temp("default.c12"), kDefaultPlan));
        QVERIFY(WriteBytes(dirs_->Temp("good.c12"), GoodPlanText()));
        // Cleared so that a path left by an earlier test cannot make a failure look like a
        // success.
        recordPath_.clear();
    }

    void aGroupBecomesTheInstrumentRecords() {
        QCOMPARE(Make({"default.c12"}), 0);
        QCOMPARE(recordPath_, dirs_->Temp("temp.hex"));
        QCOMPARE(ReadBytes(recordPath_), kDefaultRecords);
    }

    void badMembersAreRefusedBeforeAnythingIsWritten_data() {
        QTest::addColumn<QByteArray>("text");
        // One row for each faulty plan text from BadPlans, named after it.
        for (const BadPlan& plan : BadPlans()) {
            QTest::newRow(plan.name) << plan.text;
        }
    }
    void badMembersAreRefusedBeforeAnythingIsWritten() {
        QFETCH(QByteArray, text);
        QVERIFY(WriteBytes(dirs_->Temp("bad.c12"), text));
        QVERIFY(WriteBytes(dirs_->Temp("temp.hex"), "previous"));
        // The good member comes first, so the refusal must come from checking all members before
        // anything is written.
        QCOMPARE(Make({"good.c12", "bad.c12"}), err::kIncorrectFormatFile);
        QVERIFY(recordPath_.isEmpty());
        QCOMPARE(ReadBytes(dirs_->Temp("temp.hex")), QByteArray("previous"));
        // No send.pro file is created at that path either.
        QVERIFY(!QFile::exists(dirs_->Root("temp/temp/send.pro")));
    }

    void aPlanTheImageCannotHoldGives153() {
        // Replacing the frequency 175.25 with 5000.00 keeps a readable plan that the image still
        // refuses.
        QVERIFY(WriteBytes(dirs_->Temp("big.c12"), GoodPlanText().replace("175.25", "5000.00")));
        QCOMPARE(Make({"big.c12"}), err::kIncorrectFormatFile);
        QVERIFY(recordPath_.isEmpty());
        QVERIFY(!QFile::exists(dirs_->Root("temp/temp/send.pro")));
    }

    void failures_data() {
        QTest::addColumn<QStringList>("members");
        QTest::addColumn<int>("code");
        QTest::newRow("no member") << QStringList() << err::kNoChannelPlan;
        // Eleven copies of the same name: the count alone is refused.
        QTest::newRow("eleven members") << QStringList(11, "good.c12") << err::kLimitTenPlans;
        QTest::newRow("missing working copy")
            << QStringList{"good.c12", "gone.c12"} << err::kUnableToOpenFile;
    }
    void failures() {
        QFETCH(QStringList, members);
        QFETCH(int, code);
        // Turns the QStringList into the vector that Make expects.
        QCOMPARE(Make({members.begin(), members.end()}), code);
        QVERIFY(recordPath_.isEmpty());
        QVERIFY(!QFile::exists(dirs_->Temp("temp.hex")));
    }

    void aTransmitFileThatCannotBeWrittenGives65() {
        // A folder at temp.hex stops the record file from being written.
        QVERIFY(QDir().mkpath(dirs_->Temp("temp.hex")));
        QCOMPARE(Make({"good.c12"}), err::kUnableToOpenFile);
        QVERIFY(recordPath_.isEmpty());
    }

  private:
    int Make(const std::vector<QString>& members) {
        WorkDirectories dirs = dirs_->Dirs();
        dirs.startDir = dirs.tempDir;  // the image text goes to its temp folder
        // recordPath_ is an output argument, set only when the image is made.
        return MakeGroupImage(members, dirs, recordPath_).Code();
    }

    std::optional<GroupDirs> dirs_;
    QString recordPath_;
};

QTEST_GUILESS_MAIN(GroupImageTest)
#include "test_group_image.moc"
