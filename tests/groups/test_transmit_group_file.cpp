/*
 * Tests WriteTransmitGroupFile, which merges the working copies of a group, read from the
 * temporary folder, into one transmit file. The merged text is the banner, CHANNEL PLAN(n), one
 * CHANNEL8 header per member numbered in group order, then for each member a separator, ORDER(i)
 * and its channel lines, with a final separator. init copies the fixtures two.c12 and three.c12 as
 * eur.c12 and tri.c12 and points path_ at temp.hex. Any refusal must leave path_ as it was.
 */
#include <QtTest>
#include <optional>

#include "base/error_table.h"
#include "group_test_dirs.h"
#include "groups/transmit_group_file.h"
#include "plans/plan_file.h"
#include "support/bad_plans.h"

using namespace korvex;
using namespace korvex::test;

namespace {

// The line between the sections of the merged file.
const QByteArray kSeparator = "#=====================================";

// The two channel lines of eur.c12 as they appear once merged.
const QList<QByteArray> kTwoChannels = {
    "1,E5,175.25,178.00,-1.5,7.0,ON,ANALOG,6875,DVB-C,QAM64,10 dB,PAL/BG",
    "2,C21,471.25,474.00,0.5,8.0,OFF,DIGITAL,5057,J83-B,QAM256,60 dB,PAL/BG"};

// three.c12 ends with a line in the short form: it is merged in the long form the plan file
// writer uses.
const QList<QByteArray> kThreeChannels = {
    "1,A1,47.75,50.50,0.0,8.0,ON,DIGITAL,6875,DVB,QAM16,AUTO,PAL/BG",
    "2,A2,55.75,58.50,0.0,8.0,ON,DIGITAL,6875,DVB,QAM16,AUTO,PAL/BG",
    "3,A3,63.75,66.50,0.0,8.0,ON,DIGITAL,6875,DVB,QAM16,AUTO,PAL/BG"};

}  // namespace

class TransmitGroupFileTest : public QObject {
    Q_OBJECT

  private slots:
    void init() {
        dirs_.emplace();
        QVERIFY(QFile::copy(Fixture("two.c12"), dirs_->Temp("eur.c12")));
        QVERIFY(QFile::copy(Fixture("three.c12"), dirs_->Temp("tri.c12")));
        // File names become the plan names in the headers: eur.c12 gives EUR.
        path_ = dirs_->Temp("temp.hex");
    }

    void oneMember() {
        // One member: count 1 and header index 0 in CHANNEL8(EUR,PAL,FM,5.50,2,0), where 2 is its
        // number of channels.
        QCOMPARE(Write({"eur.c12"}), 0);
        QCOMPARE(ReadBytes(path_),
                 CrLfLines(kBanner +
                           QList<QByteArray>{"CHANNEL PLAN(1)", "CHANNEL8(EUR,PAL,FM,5.50,2,0)",
                                             kSeparator, "ORDER(0)"} +
                           kTwoChannels + QList<QByteArray>{kSeparator}));
    }

    void severalMembersAreNumberedInGroupOrder() {
        // tri.c12 comes first, so it gets index 0 and ORDER(0), and eur.c12 gets index 1 and
        // ORDER(1).
        QCOMPARE(Write({"tri.c12", "eur.c12"}), 0);
        QCOMPARE(
            ReadBytes(path_),
            CrLfLines(kBanner +
                      QList<QByteArray>{"CHANNEL PLAN(2)", "CHANNEL8(TRI,PAL,AM,6.00,3,0)",
                                        "CHANNEL8(EUR,PAL,FM,5.50,2,1)", kSeparator, "ORDER(0)"} +
                      kThreeChannels + QList<QByteArray>{kSeparator, "ORDER(1)"} + kTwoChannels +
                      QList<QByteArray>{kSeparator}));
    }

    void channelLinesAfterTheCountAreNotMerged() {
        const QString longer = dirs_->Temp("longer.c12");
        // The header now says one channel, so only the first channel line is merged and the
        // second, C21, is left out.
        QVERIFY(WriteBytes(longer, GoodPlanText().replace("5.50,2,1)", "5.50,1,1)")));
        QCOMPARE(Write({"longer.c12"}), 0);
        const QByteArray merged = ReadBytes(path_);
        QVERIFY(merged.contains(kTwoChannels[0] + "\r\n" + kSeparator));
        QVERIFY(!merged.contains("C21"));
    }

    // Renumbered lines, the long form, no text after "PAL/BG", the count without blanks: the
    // merged plan is the one the editor shows and would save.
    void mergedLinesAreTheOnesTheEditorSaves() {
        const QString odd = dirs_->Temp("odd.c12");
        // Blanks in the count, index 7, a first channel numbered 7, a missing last field and an
        // extra field.
        QVERIFY(WriteBytes(odd, GoodPlanText()
                                    .replace("5.50,2,1)", "5.50, 2 ,7)")
                                    .replace("1,E5", "7,E5")
                                    .replace(",60 dB,PAL/BG", ",60 dB")
                                    .replace("10 dB,PAL/BG", "10 dB,PAL/BG,x")));
        QCOMPARE(Write({"odd.c12"}), 0);
        ChannelPlan plan;
        // The same file, loaded and saved by the plan code, gives the text to compare with.
        QVERIFY(LoadPlanFile(odd, plan));
        const QString saved = dirs_->Temp("saved.c12");
        QVERIFY(SavePlanFile(plan, saved));
        const QByteArray merged = ReadBytes(path_);
        const QByteArray savedText = ReadBytes(saved);
        // Cuts the merged file after "ORDER(0)" plus CR LF (10 bytes) and drops the final
        // separator with its CR LF; the saved plan is cut after "[CHANNELS_OFFSET]" plus CR LF (19
        // bytes).
        QCOMPARE(merged.mid(merged.indexOf("ORDER(0)\r\n") + 10).chopped(kSeparator.size() + 2),
                 savedText.mid(savedText.indexOf("[CHANNELS_OFFSET]\r\n") + 19));
        // The header count is written without blanks and the index becomes 0.
        QVERIFY(merged.contains("CHANNEL8(EU,PAL,FM,5.50,2,0)\r\n"));
    }

    void aFaultyWorkingCopyIsRefusedBeforeAnythingIsWritten() {
        QVERIFY(WriteBytes(path_, "previous"));
        QVERIFY(WriteBytes(dirs_->Temp("bad.c12"), BadPlans().constFirst().text));
        // The bad member is second, so all working copies are checked before anything is written.
        QCOMPARE(Write({"eur.c12", "bad.c12"}), err::kIncorrectFormatFile);
        QCOMPARE(ReadBytes(path_), QByteArray("previous"));
    }

    void aMissingWorkingCopyFailsAndKeepsThePreviousFile() {
        QVERIFY(WriteBytes(path_, "previous"));
        QCOMPARE(Write({"eur.c12", "gone.c12"}), err::kUnableToOpenFile);
        QCOMPARE(ReadBytes(path_), QByteArray("previous"));
    }

    void refusals_data() {
        QTest::addColumn<int>("members");
        QTest::addColumn<bool>("writable");
        QTest::addColumn<int>("result");
        QTest::newRow("empty") << 0 << true << err::kNoChannelPlan;
        QTest::newRow("eleven") << 11 << true << err::kLimitTenPlans;
        // Ten members, all eur.c12, are accepted.
        QTest::newRow("ten") << 10 << true << 0;
        QTest::newRow("cannot be created") << 1 << false << err::kUnableToOpenFile;
    }
    void refusals() {
        QFETCH(int, members);
        QFETCH(bool, writable);
        QFETCH(int, result);
        if (!writable) {
            // A plain file named plain means plain/temp.hex cannot be created.
            QVERIFY(WriteBytes(dirs_->Root("plain"), "x"));
            path_ = dirs_->Root("plain/temp.hex");
        }
        QCOMPARE(Write(std::vector<QString>(static_cast<std::size_t>(members), "eur.c12")), result);
        // The file exists only after success.
        QCOMPARE(QFile::exists(path_), result == 0);
    }

    void garbageWorkingCopiesAreRefused_data() { AddGarbageRows(); }
    void garbageWorkingCopiesAreRefused() {
        QFETCH(QByteArray, content);
        QVERIFY(WriteBytes(dirs_->Temp("junk.c12"), content));
        // The garbage member comes first, and still nothing is written.
        QCOMPARE(Write({"junk.c12", "eur.c12"}), err::kIncorrectFormatFile);
        QVERIFY(!QFile::exists(path_));
    }

  private:
    int Write(const std::vector<QString>& members) {
        // Working copies are read from the temporary folder.
        return WriteTransmitGroupFile(path_, members, dirs_->Dirs().tempDir).Code();
    }

    std::optional<GroupDirs> dirs_;
    QString path_;
};

QTEST_GUILESS_MAIN(TransmitGroupFileTest)
#include "test_transmit_group_file.moc"
