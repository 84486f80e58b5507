#include <QtTest>
#include <optional>

#include "base/error_table.h"
#include "group_test_dirs.h"
#include "groups/transmit_group_file.h"

using namespace korvex;
using namespace korvex::test;

namespace {

const QByteArray kSeparator = "#=====================================";

const QList<QByteArray> kTwoChannels = {
    "1,E5,175.25,178.00,-1.5,7.0,ON,ANALOG,6875,DVB-C,QAM64,10 dB,PAL/BG",
    "2,C21,471.25,474.00,0.5,8.0,OFF,DIGITAL,5057,J83-B,QAM256,60 dB,PAL/BG"};

const QList<QByteArray> kThreeChannels = {
    "1,A1,47.75,50.50,0.0,8.0,ON,DIGITAL,6875,DVB,QAM16,AUTO,PAL/BG",
    "2,A2,55.75,58.50,0.0,8.0,ON,DIGITAL,6875,DVB,QAM16,AUTO,PAL/BG",
    "3,A3,63.75,66.50,0.0,8.0,ON,DIGITAL,6875,DVB,QAM16,AUTO"};

// A plan whose plan line is `planLine`, followed by `channels` numbered channel lines.
QByteArray PlanWithChannels(const QByteArray& planLine, int channels) {
    QByteArray plan = "CHANNEL PLAN(1)\n" + planLine + "\nORDER(1)\n[CHANNELS_OFFSET]\n";
    for (int i = 1; i <= channels; ++i) {
        plan += QByteArray::number(i) + ",CH,47.75,50.50,0.0,8.0,ON,DIGITAL,6875,DVB,QAM16,AUTO\n";
    }
    return plan;
}

}  // namespace

class TransmitGroupFileTest : public QObject {
    Q_OBJECT

  private slots:
    void init() {
        dirs_.emplace();
        QVERIFY(QFile::copy(Fixture("two.c12"), dirs_->Temp("eur.c12")));
        QVERIFY(QFile::copy(Fixture("three_declared.c12"), dirs_->Temp("tri.c12")));
        path_ = dirs_->Temp("temp.hex");
    }

    void oneMember() {
        QCOMPARE(Write({"eur.c12"}), 1);
        QCOMPARE(ReadBytes(path_),
                 CrLfLines(kBanner +
                           QList<QByteArray>{"CHANNEL PLAN(1)", "CHANNEL8(EUR,PAL,FM,5.50,2,0)",
                                             kSeparator, "ORDER(0)"} +
                           kTwoChannels + QList<QByteArray>{kSeparator}));
    }

    void severalMembersAreNumberedInGroupOrder() {
        QCOMPARE(Write({"tri.c12", "eur.c12"}), 1);
        QCOMPARE(
            ReadBytes(path_),
            CrLfLines(kBanner +
                      QList<QByteArray>{"CHANNEL PLAN(2)", "CHANNEL8(TRI,PAL,AM,6.00,3,0)",
                                        "CHANNEL8(EUR,PAL,FM,5.50,2,1)", kSeparator, "ORDER(0)"} +
                      kThreeChannels + QList<QByteArray>{kSeparator, "ORDER(1)"} + kTwoChannels +
                      QList<QByteArray>{kSeparator}));
    }

    void channelLinesAreLimited_data() {
        QTest::addColumn<QByteArray>("planLine");
        QTest::addColumn<int>("present");
        QTest::addColumn<int>("carried");
        QTest::newRow("count 3 of 5") << QByteArray("CHANNEL8(A,PAL,FM,5.50,3,1)") << 5 << 3;
        QTest::newRow("count 200 of 150")
            << QByteArray("CHANNEL8(A,PAL,FM,5.50,200,1)") << 150 << 140;
        QTest::newRow("count 0 of 150") << QByteArray("CHANNEL8(A,PAL,FM,5.50,0,1)") << 150 << 140;
        QTest::newRow("no count, end of file") << QByteArray("CHANNEL8(A)") << 7 << 7;
        QTest::newRow("count beyond end of file")
            << QByteArray("CHANNEL8(A,PAL,FM,5.50,9,1)") << 4 << 4;
    }
    void channelLinesAreLimited() {
        QFETCH(QByteArray, planLine);
        QFETCH(int, present);
        QFETCH(int, carried);
        QVERIFY(WriteBytes(dirs_->Temp("p.c12"), PlanWithChannels(planLine, present)));
        QCOMPARE(Write({"p.c12"}), 1);
        const QList<QByteArray> lines = ReadBytes(path_).split('\n');
        const qsizetype order = lines.indexOf("ORDER(0)\r");
        QVERIFY(order > 0);
        QVERIFY(lines.at(order + carried).startsWith(QByteArray::number(carried) + ",CH,"));
        QCOMPARE(lines.at(order + carried + 1), kSeparator + "\r");
    }

    void aLastChannelLineGetsALineBreak() {
        QVERIFY(WriteBytes(dirs_->Temp("p.c12"),
                           "CHANNEL8(A,PAL,FM,5.50,1,1)\nORDER(1)\n[CHANNELS_OFFSET]\n1,CH,x"));
        QCOMPARE(Write({"p.c12"}), 1);
        QVERIFY(ReadBytes(path_).endsWith("ORDER(0)\r\n1,CH,x\r\n" + kSeparator + "\r\n"));
    }

    void oddPlanLinesAreCarriedAsTheyStand_data() {
        QTest::addColumn<QByteArray>("planLine");
        QTest::addColumn<QByteArray>("written");
        QTest::newRow("no bracket")
            << QByteArray("CHANNEL8(A,PAL,FM,5.50,1,1") << QByteArray("CHANNEL8(A,PAL,FM,5.50,1,1");
        QTest::newRow("no comma before the bracket")
            << QByteArray("CHANNEL8(A)B,1") << QByteArray("CHANNEL8(A)B,1");
        QTest::newRow("short line") << QByteArray("CHANNEL8(A,1)x") << QByteArray("CHANNEL8(A,0)");
    }
    void oddPlanLinesAreCarriedAsTheyStand() {
        QFETCH(QByteArray, planLine);
        QFETCH(QByteArray, written);
        QVERIFY(WriteBytes(dirs_->Temp("p.c12"), PlanWithChannels(planLine, 1)));
        QCOMPARE(Write({"p.c12"}), 1);
        QCOMPARE(ReadBytes(path_).split('\n').at(4), written + "\r");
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
        QTest::newRow("ten") << 10 << true << 1;
        QTest::newRow("cannot be created") << 1 << false << err::kUnableToOpenFile;
    }
    void refusals() {
        QFETCH(int, members);
        QFETCH(bool, writable);
        QFETCH(int, result);
        if (!writable) {
            QVERIFY(WriteBytes(dirs_->Root("plain"), "x"));
            path_ = dirs_->Root("plain/temp.hex");
        }
        QCOMPARE(Write(std::vector<QString>(static_cast<std::size_t>(members), "eur.c12")), result);
        QCOMPARE(QFile::exists(path_), result == 1);
    }

    void garbageWorkingCopiesDoNotCrash_data() { AddGarbageRows(); }
    void garbageWorkingCopiesDoNotCrash() {
        QFETCH(QByteArray, content);
        QVERIFY(WriteBytes(dirs_->Temp("junk.c12"), content));
        QCOMPARE(Write({"junk.c12", "eur.c12"}), 1);
        QVERIFY(ReadBytes(path_).endsWith(CrLfLines(QList<QByteArray>{"ORDER(1)"} + kTwoChannels +
                                                    QList<QByteArray>{kSeparator})));
    }

  private:
    int Write(const std::vector<QString>& members) {
        return WriteTransmitGroupFile(path_, members, dirs_->Dirs().tempDir);
    }

    std::optional<GroupDirs> dirs_;
    QString path_;
};

QTEST_GUILESS_MAIN(TransmitGroupFileTest)
#include "test_transmit_group_file.moc"
