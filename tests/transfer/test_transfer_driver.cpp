/*
 * Exercises TransferDriver through a TransferRig that scripts the instrument's answers, faults and
 * clock and records every command written. Each test starts a transfer kind with Start or
 * StartWithValue, may press Cancel while a chosen command is in flight via PressCancelWhile, then
 * runs the transfer to its end with one Tick. It then checks the Tick outcome, TransferResult, the
 * written commands and the files left behind. The rows cover refused kinds, how each kind reacts
 * to Cancel at each step, a cancelled silent read that leaves no stale answer on the link, and
 * errors shown only once the transfer ended.
 */
#include <QtTest>
#include <memory>
#include <string>
#include <vector>

#include "base/error_table.h"
#include "base/event_pump.h"
#include "base/show_error.h"
#include "link/commands.h"
#include "transfer/transfer_driver.h"
#include "transfer/transfer_kind.h"
#include "transfer_rig.h"

using namespace korvex;
using namespace korvex::test;

// Lets data rows and QFETCH use std::string and string vectors as column types.
Q_DECLARE_METATYPE(std::string)
Q_DECLARE_METATYPE(std::vector<std::string>)

namespace {

// Loader file content: two data records and the end record, written as loaderF.hex in init.
const std::vector<std::string> kLoaderRecords = {HexRecord(0, 0x0000, {0x01, 0x02}),
                                                 HexRecord(0, 0x0002, {0x03, 0x04}), kEndRecord};
// The command that streams the first loader record, used as a Cancel trigger inside the loader
// phase.
const std::string kLoaderLine = "*HX" + kLoaderRecords[0];
// The command for the first image record, a trigger inside the image stream.
const std::string kImageLine = "*FL" + kImageRecords[0];
// Plan-reading queries in the order a kReceivePlan transfer sends them: the header first, then one
// query per channel.
const std::string kPlanHeaderQuery = "*?GC0300";
const std::string kFirstChannelQuery = "*?GC020000";
const std::string kSecondChannelQuery = "*?GC020001";

}  // namespace

class TransferDriverTest : public QObject {
    Q_OBJECT

  private slots:
    // Runs before each test function and each data row, so every row starts with a new rig, an
    // empty command log and fresh scripted answers; the driver is built last because it takes the
    // rig's context, link and dirs.
    void init() {
        rig_ = std::make_unique<TransferRig>();
        rig_->WriteFile(QStringLiteral("loaderF.hex"), Lines(kLoaderRecords, "", "\n"));
        image_ = rig_->WriteFile(QStringLiteral("send.pro"), Lines(kImageRecords, "*FL", "\n"));
        // Only a path: the plan file must not exist until a plan is received, which several tests
        // check.
        plan_ = rig_->folder.filePath(QStringLiteral("temp/abc.c12"));
        rig_->answers[std::string(cmd::kQueryPlanMark)] = kPlanMarkSet;
        // Plan "ABC", two channels.
        rig_->answers[kPlanHeaderQuery] = "*GC41424300202020200000020000000001";
        rig_->answers[kFirstChannelQuery] = "*GC43323120E21F01015000D3FEF49A";
        rig_->answers[kSecondChannelQuery] = "*GC43323220E21F01015000D3FEF49A";
        driver_ = std::make_unique<TransferDriver>(rig_->context, rig_->link, rig_->dirs);
    }
    void cleanup() {
        // Destroys the driver before the rig whose context, link and dirs it was built on.
        driver_.reset();
        rig_.reset();
    }

    void refusedKindSendsNothing_data() {
        QTest::addColumn<int>("kind");
        // Kind values the driver must refuse.
        for (const int kind : {42, 37, -1, 0}) {
            QTest::addRow("kind %d", kind) << kind;
        }
    }
    // A refused kind leaves the driver finished with result 0: Start returns false, the Tick
    // reports failure and nothing reaches the link.
    void refusedKindSendsNothing() {
        QFETCH(int, kind);
        QVERIFY(!driver_->Start(kind, image_));
        QCOMPARE(driver_->Tick(), kTransferFailed);
        QCOMPARE(driver_->TransferResult(), 0);
        QVERIFY(rig_->script.written.empty());
        QVERIFY(driver_->Finished());
    }

    // StartWithValue returns 0 on acceptance and Kind reports the chosen kind; one Tick then sends
    // the header query and both channel queries, in that order and nothing else, and writes the
    // plan file.
    void startWithValueStoresTheValue() {
        QCOMPARE(driver_->StartWithValue(kReceivePlan, plan_, 0), 0);
        QCOMPARE(driver_->Kind(), int(kReceivePlan));
        QCOMPARE(driver_->Tick(), kTransferSucceeded);
        QCOMPARE(rig_->Commands(), (std::vector<std::string>{kPlanHeaderQuery, kFirstChannelQuery,
                                                             kSecondChannelQuery}));
        QVERIFY(QFileInfo::exists(plan_));
    }

    void cancelBeforeTheTickSendsNothing_data() {
        QTest::addColumn<int>("kind");
        // Kinds that StartWithValue accepts; 43 is the plan receive, which takes the plan path
        // instead of the image.
        for (const int kind : {43, 116, 117, 118, 120, 273}) {
            QTest::addRow("kind %d", kind) << kind;
        }
    }
    // Cancel right after starting ends the transfer on the spot with kUserBreak; the following
    // Tick does not run it but reports failure and keeps the break code, so no command is written
    // and no plan file appears.
    void cancelBeforeTheTickSendsNothing() {
        QFETCH(int, kind);
        QVERIFY(driver_->StartWithValue(kind, kind == kReceivePlan ? plan_ : image_, 0) == 0);
        driver_->Cancel();
        QVERIFY(driver_->Finished());
        QCOMPARE(driver_->TransferResult(), err::kUserBreak);
        QCOMPARE(driver_->Tick(), kTransferFailed);
        QCOMPARE(driver_->TransferResult(), err::kUserBreak);
        QVERIFY(rig_->script.written.empty());
        QVERIFY(!QFileInfo::exists(plan_));
    }

    // Cancel pressed while the command `trigger` is on its way, answered at once.
    void cancelRulesPerKind_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<std::string>("trigger");
        QTest::addColumn<int>("result");
        // reset tells whether *RS must appear among the written commands; last is the final
        // command written, which shows where the transfer stopped.
        QTest::addColumn<bool>("reset");
        QTest::addColumn<std::string>("last");
        // Kinds 43 and 120 honour Cancel at any step and stop right after the trigger, without a
        // reset.
        QTest::newRow("43: always") << int(kReceivePlan) << kFirstChannelQuery << err::kUserBreak
                                    << false << kFirstChannelQuery;
        QTest::newRow("120: always, the loader simply stops")
            << int(kSendLoader) << kLoaderLine << err::kUserBreak << false << kLoaderLine;
        // Kind 116 honours Cancel only while the loader streams, and then ends with *RS; at every
        // other step it runs on to its last command, the plan mark clear.
        QTest::newRow("116: while the loader streams, reset")
            << int(kSendGroupRunning) << kLoaderLine << err::kUserBreak << true
            << std::string("*RS");
        QTest::newRow("116: ignored before the loader")
            << int(kSendGroupRunning) << std::string("*BO") << 0 << false
            << std::string(cmd::kClearPlanMark);
        QTest::newRow("116: ignored while the image streams")
            << int(kSendGroupRunning) << kImageLine << 0 << false
            << std::string(cmd::kClearPlanMark);
        QTest::newRow("116: ignored while erasing")
            << int(kSendGroupRunning) << std::string("*FE0") << 0 << false
            << std::string(cmd::kClearPlanMark);
        QTest::newRow("43: during the plan header") << int(kReceivePlan) << kPlanHeaderQuery
                                                    << err::kUserBreak << false << kPlanHeaderQuery;
        QTest::newRow("120: while the loader starts")
            << int(kSendLoader) << std::string("*RU") << err::kUserBreak << false
            << std::string("*RU");
        QTest::newRow("116: ignored while the main program starts")
            << int(kSendGroupRunning) << std::string("*IN1") << 0 << false
            << std::string(cmd::kClearPlanMark);
        // Kinds 117 and 118 never honour Cancel and finish normally with the plan mark clear as
        // last command.
        QTest::newRow("117: never")
            << int(kSendGroupBoot) << kLoaderLine << 0 << false << std::string(cmd::kClearPlanMark);
        QTest::newRow("117: never, mark read")
            << int(kSendGroupBoot) << std::string(cmd::kQueryPlanMark) << 0 << false
            << std::string(cmd::kClearPlanMark);
        QTest::newRow("117: never, image")
            << int(kSendGroupBoot) << kImageLine << 0 << false << std::string(cmd::kClearPlanMark);
        QTest::newRow("118: never, erase") << int(kSendGroupLoader) << std::string("*FE0") << 0
                                           << false << std::string(cmd::kClearPlanMark);
        QTest::newRow("118: never") << int(kSendGroupLoader) << kImageLine << 0 << false
                                    << std::string(cmd::kClearPlanMark);
    }
    // With result 0 the cancel was ignored and the Tick must report success; any other result must
    // come with a failed Tick, and either way the driver is no longer Busy afterwards.
    void cancelRulesPerKind() {
        QFETCH(int, kind);
        QFETCH(std::string, trigger);
        QFETCH(int, result);
        QFETCH(bool, reset);
        QFETCH(std::string, last);
        driver_->StartWithValue(kind, kind == kReceivePlan ? plan_ : image_, 0);
        rig_->PressCancelWhile(*driver_, trigger, 0);
        QCOMPARE(driver_->Tick(), result == 0 ? kTransferSucceeded : kTransferFailed);
        QCOMPARE(driver_->TransferResult(), result);
        const std::vector<std::string> commands = rig_->Commands();
        QCOMPARE(Contains(commands, "*RS"), reset);
        QCOMPARE(commands.back(), last);
        QVERIFY(!driver_->Busy());
    }

    // Kind 120 with an empty path; Cancel while *RU is written must end the transfer within 100 ms
    // of rig-clock time, so the wait after the loader start is not run out.
    void cancelWhileTheLoaderStartsSkipsItsWait() {
        driver_->Start(kSendLoader, QString());
        rig_->PressCancelWhile(*driver_, "*RU", 0);
        QCOMPARE(driver_->Tick(), kTransferFailed);
        QCOMPARE(driver_->TransferResult(), err::kUserBreak);
        QVERIFY(rig_->clock.NowMs() - *rig_->pressedAt <= 100);
    }

    // The instrument keeps silent on `silent` (its answer comes 15 s late); Cancel is pressed
    // one second into the wait.
    void cancelDuringASilentRead_data() {
        // For break rows the transfer must end within 100 ms of the press; for 117 the read waits
        // out its time-out, at least 8000 ms after the press, which came 1000 ms after the write.
        QTest::addColumn<int>("kind");
        QTest::addColumn<std::string>("silent");
        QTest::addColumn<int>("result");
        QTest::addColumn<bool>("reset");
        QTest::newRow("43: the query gives up")
            << int(kReceivePlan) << kSecondChannelQuery << err::kUserBreak << false;
        QTest::newRow("120: the line gives up")
            << int(kSendLoader) << kLoaderLine << err::kUserBreak << false;
        QTest::newRow("116: the line gives up, then reset")
            << int(kSendGroupRunning) << kLoaderLine << err::kUserBreak << true;
        QTest::newRow("117: ignored, the whole time-out runs")
            << int(kSendGroupBoot) << kLoaderLine << err::kCommunication << false;
    }
    void cancelDuringASilentRead() {
        QFETCH(int, kind);
        QFETCH(std::string, silent);
        QFETCH(int, result);
        QFETCH(bool, reset);
        // One Late fault: the command's answer comes only after the read has given up.
        rig_->faults[silent] = {Fault::Late};
        driver_->StartWithValue(kind, kind == kReceivePlan ? plan_ : image_, 0);
        rig_->PressCancelWhile(*driver_, silent, 1000);
        QCOMPARE(driver_->Tick(), kTransferFailed);
        QCOMPARE(driver_->TransferResult(), result);
        QCOMPARE(Contains(rig_->Commands(), "*RS"), reset);
        // Time from the press to the end of the transfer, on the rig clock.
        const std::int64_t tookMs = rig_->clock.NowMs() - *rig_->pressedAt;
        if (result == err::kUserBreak) {
            QVERIFY2(tookMs <= 100, qPrintable(QString::number(tookMs)));
        } else {
            QVERIFY(tookMs >= 8000);
        }
        QVERIFY(rig_->pressedAt.has_value());
        // A cancelled or failed plan receive leaves no partial plan file.
        QVERIFY(!QFileInfo::exists(plan_));

        // The late answer is not taken for the next command's.
        rig_->clock.Advance(20000);
        // Advancing 20 s passes the 15 s delay, so the late answer is already due when *?GC00 is
        // queried; the query must still get its own scripted answer.
        rig_->answers["*?GC00"] = "*GC0000003";
        std::string answer;
        QCOMPARE(rig_->link.QueryCommand("*?GC00", answer), kQueryAcknowledged);
        QCOMPARE(answer, std::string("*GC0000003"));
    }

    // What the link raised under the transfer is shown once it ended, each code once.
    void messagesAfterTheTransfer_data() {
        // goodWrites sets after how many writes the link fails; silent names the unanswered
        // command at which Cancel is pressed.
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("goodWrites");
        QTest::addColumn<std::string>("silent");
        QTest::addColumn<std::vector<std::string>>("shown");
        // The link failing after four writes must give a single communication message, not one per
        // failed step.
        QTest::newRow("write failure mid-stream: one message")
            << int(kSendGroupRunning) << 4 << std::string()
            << std::vector<std::string>{kCommunicationErrorText};
        // Only the break message is shown; the given-up silent read adds no communication message.
        QTest::newRow("Cancel during a silent read: only the break")
            << int(kReceivePlan) << -1 << kSecondChannelQuery
            << std::vector<std::string>{"User  Break (-98)"};
    }
    void messagesAfterTheTransfer() {
        QFETCH(int, kind);
        QFETCH(int, goodWrites);
        QFETCH(std::string, silent);
        QFETCH(std::vector<std::string>, shown);
        bool restartAsked = false;
        // Records whether a restart is asked for and answers false.
        SetRestartHandler([&] {
            restartAsked = true;
            return false;
        });
        rig_->script.unplugAfterWrites = goodWrites;
        rig_->faults[silent] = {Fault::Silent};
        {
            // While held is alive, messages raised under the transfer are kept back: nothing is
            // displayed and no restart is asked until Release hands over the result.
            HeldMessages held;
            driver_->StartWithValue(kind, kind == kReceivePlan ? plan_ : image_, 0);
            rig_->PressCancelWhile(*driver_, silent, 1000);
            driver_->Tick();
            QVERIFY(rig_->display.shown.empty());
            QVERIFY(!restartAsked);
            held.Release(driver_->TransferResult());
        }
        // Removes the handler so nothing writes to the local flag after this function returns.
        SetRestartHandler({});
        QCOMPARE(rig_->display.shown, shown);
    }

  private:
    // Rebuilt in init and destroyed in cleanup, so no state is carried between rows.
    std::unique_ptr<TransferRig> rig_;
    std::unique_ptr<TransferDriver> driver_;
    // Path of send.pro, whose lines carry the *FL prefix.
    QString image_;
    QString plan_;
};

// Runs the tests without a GUI application object.
QTEST_GUILESS_MAIN(TransferDriverTest)
#include "test_transfer_driver.moc"
