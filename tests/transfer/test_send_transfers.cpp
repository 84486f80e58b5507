/*
 * Exercises SendGroup and SendLoader against a TransferRig that records every command written to
 * the link, answers queries from a table, injects per-command faults and advances a simulated
 * clock. Each test function and data row gets a fresh rig from init(), holding a loader file, an
 * image file and a plan-mark answer; cleanup() drops it. Data-driven cases compare the whole
 * command sequence for the three group kinds. The other cases check the result code, that files
 * are checked before anything is written, the clock waits, the labels and progress ranges left on
 * the context, and the numbered trace file each transfer leaves under temp.
 */
#include <QtTest>
#include <memory>
#include <string>
#include <vector>

#include "base/error_table.h"
#include "base/file_utils.h"
#include "link/commands.h"
#include "transfer/send_transfers.h"
#include "transfer/transfer_kind.h"
#include "transfer_rig.h"

using namespace korvex;
using namespace korvex::test;

// Registering these types lets addColumn and QFETCH carry strings, command lists and Fault values
// as test data.
Q_DECLARE_METATYPE(std::string)
Q_DECLARE_METATYPE(std::vector<std::string>)
Q_DECLARE_METATYPE(korvex::test::Fault)

namespace {

// Written to loaderF.hex without a prefix, but expected on the link with "*HX" before each record,
// so the file text and the commands must stay in step.
const std::vector<std::string> kLoaderRecords = {
    HexRecord(2, 0, {0x10, 0x00}), HexRecord(0, 0x0000, {0x01, 0x02, 0x03}), kEndRecord};

// The mark read back at A80068 while no plan group is being programmed.
const std::string kMarkClear = "*I23030303030303030";

// Expected command blocks: kEnterBoot ends with "*BO", the restart into the boot program; kLoader
// is each loader record as "*HX" plus "*RU"; kImageAndStart is the sector 0 erase, each image
// record as "*FL", then "*IN1" and the start command.
const std::vector<std::string> kEnterBoot = {"*7258&", "*Z5P213278941960854847409", "*BO"};
const std::vector<std::string> kLoader = Joined({Prefixed(kLoaderRecords, "*HX"), {"*RU"}});
const std::vector<std::string> kMarkQuery = {"*?I2A80068001"};
const std::vector<std::string> kImageAndStart =
    Joined({{"*FE0"}, Prefixed(kImageRecords, "*FL"), {"*IN1", "*B8R327379823089755642218"}});

}  // namespace

class SendTransfersTest : public QObject {
    Q_OBJECT

  private slots:
    // The image file already carries "*FL" on every line because image lines are sent as they
    // stand. The plan-mark query is answered with kPlanMarkSet by default, so the mark check
    // passes unless a test overrides the answer.
    void init() {
        rig_ = std::make_unique<TransferRig>();
        rig_->WriteFile(QStringLiteral("loaderF.hex"), Lines(kLoaderRecords, ""));
        image_ = rig_->WriteFile(QStringLiteral("send.pro"), Lines(kImageRecords, "*FL"));
        // Answers are keyed by the exact command text; a test replaces this entry to make the mark
        // read back differently.
        rig_->answers[std::string(cmd::kQueryPlanMark)] = kPlanMarkSet;
    }
    void cleanup() { rig_.reset(); }

    // The running kind starts with kEnterBoot and never sends the mark query. The boot kind starts
    // with the loader and queries the mark before erasing. The loader kind skips both the restart
    // and the loader.
    void groupCommandSequence_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<std::vector<std::string>>("commands");
        QTest::newRow("116: main program running")
            << int(kSendGroupRunning) << Joined({kEnterBoot, kLoader, kImageAndStart});
        QTest::newRow("117: boot program")
            << int(kSendGroupBoot) << Joined({kLoader, kMarkQuery, kImageAndStart});
        QTest::newRow("118: loader running")
            << int(kSendGroupLoader) << Joined({kMarkQuery, kImageAndStart});
    }
    // Beyond the command sequence, this checks what the context holds at the end: no error code,
    // the group caption, the image file label, and a position equal to the number of image records
    // sent.
    void groupCommandSequence() {
        QFETCH(int, kind);
        QFETCH(std::vector<std::string>, commands);
        RecordingContext& context = rig_->context;
        QCOMPARE(SendGroup(context, rig_->link, rig_->dirs, image_, kind), 0);
        QCOMPARE(rig_->Commands(), commands);
        QCOMPARE(context.code, 0);
        QCOMPARE(context.caption, std::string("Sending Channel Plan Group..."));
        QVERIFY(Contains(context.texts, "File : " + ShortenPath(image_, 30).toStdString()));
        // The last progress range belongs to the image, from 0 to the image's line estimate.
        QCOMPARE(context.ranges.back(), std::make_pair(0, EstimateLines(image_, kEstimateImage)));
        QCOMPARE(context.position, static_cast<int>(kImageRecords.size()));
        QCOMPARE(context.Phase(), TransferPhase::ClearingMarks);
        // The channel trace of the transfer stays in the temp folder.
        QVERIFY(QFileInfo::exists(rig_->folder.filePath(QStringLiteral("temp/chnl00.log"))));
    }

    void groupWaitsOnTheClock() {
        QCOMPARE(SendGroup(rig_->context, rig_->link, rig_->dirs, image_, kSendGroupRunning), 0);
        // After the restart into the boot program 2 s, after starting the loader 4 s, after
        // starting the main program 6 s; nothing else takes time with this instrument.
        QCOMPARE(rig_->WriteTimeOf("*HX" + kLoaderRecords.front()) - rig_->WriteTimeOf("*BO"),
                 2000);
        QCOMPARE(rig_->WriteTimeOf("*FE0") - rig_->WriteTimeOf("*RU"), 4000);
        QCOMPARE(rig_->WriteTimeOf("*B8R327379823089755642218") - rig_->WriteTimeOf("*IN1"), 6000);
        // 2000 + 4000 + 6000 equals the final clock of 12000 ms, so any extra delay anywhere in
        // the transfer breaks this check.
        QCOMPARE(rig_->clock.NowMs(), 12000);
    }

    // The comparison is exact and ordered, and it includes the spacing: the loader label is "File:
    // " while the image label is "File : ". The erase labels come between the two waits.
    void groupLabels() {
        RecordingContext& context = rig_->context;
        QCOMPARE(SendGroup(context, rig_->link, rig_->dirs, image_, kSendGroupBoot), 0);
        const std::string loader = ShortenPath(rig_->LoaderPath(), 30).toStdString();
        const std::string image = ShortenPath(image_, 30).toStdString();
        const std::string waiting = "Waiting for the instrument to restart...";
        QCOMPARE(context.texts,
                 (std::vector<std::string>{"Begin Data Transmit", "File: " + loader, waiting,
                                           "Erasing Sector : 0", "Erased Sector : 0",
                                           "File : " + image, waiting}));
        // The first range belongs to the loader and uses the loader estimate, not the image
        // estimate.
        QCOMPARE(context.ranges.front(),
                 std::make_pair(0, EstimateLines(rig_->LoaderPath(), kEstimateLoader)));
    }

    // With any mark answer other than kPlanMarkSet, the sequence stops after the query with a
    // single "*BO", and no "*FE0" is sent, so no sector is erased.
    void withoutTheMarkNothingIsErased_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<std::string>("mark");
        QTest::addColumn<std::vector<std::string>>("commands");
        QTest::newRow("117, mark cleared")
            << int(kSendGroupBoot) << kMarkClear << Joined({kLoader, kMarkQuery, {"*BO"}});
        QTest::newRow("118, mark cleared")
            << int(kSendGroupLoader) << kMarkClear << Joined({kMarkQuery, {"*BO"}});
        QTest::newRow("118, lower-case c is not the mark")
            << int(kSendGroupLoader) << std::string("*I26330") << Joined({kMarkQuery, {"*BO"}});
    }
    void withoutTheMarkNothingIsErased() {
        QFETCH(int, kind);
        QFETCH(std::string, mark);
        QFETCH(std::vector<std::string>, commands);
        rig_->answers[std::string(cmd::kQueryPlanMark)] = mark;
        QCOMPARE(SendGroup(rig_->context, rig_->link, rig_->dirs, image_, kind),
                 err::kPlanGroupStateNotSaved);
        QCOMPARE(rig_->Commands(), commands);
    }

    // Each queued fault applies to one send of its command. The expected result is kCommunication
    // whether the answer is missing, late or carries status 0 or 2.
    void firstFailureSkipsEveryLaterStep_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<std::string>("command");
        QTest::addColumn<Fault>("fault");
        QTest::addColumn<int>("code");
        // Index 1 is the second record, so one line of the file has already gone through before
        // the failing one.
        const std::string loaderLine = "*HX" + kLoaderRecords[1];
        const std::string imageLine = "*FL" + kImageRecords[1];
        QTest::newRow("116, loader line unanswered")
            << int(kSendGroupRunning) << loaderLine << Fault::Silent << err::kCommunication;
        QTest::newRow("116, image line status 0")
            << int(kSendGroupRunning) << imageLine << Fault::Status0 << err::kCommunication;
        QTest::newRow("117, image line status 2")
            << int(kSendGroupBoot) << imageLine << Fault::Status2 << err::kCommunication;
        QTest::newRow("118, image line answer comes late")
            << int(kSendGroupLoader) << imageLine << Fault::Late << err::kCommunication;
    }
    void firstFailureSkipsEveryLaterStep() {
        QFETCH(int, kind);
        QFETCH(std::string, command);
        QFETCH(Fault, fault);
        QFETCH(int, code);
        rig_->faults[command] = {fault};
        QCOMPARE(SendGroup(rig_->context, rig_->link, rig_->dirs, image_, kind), code);
        // The failing command is the last one written, so no restart or start command follows a
        // failed line.
        QCOMPARE(rig_->Commands().back(), command);
    }

    // The loader kind sends the mark query first, so a silent answer ends the transfer with that
    // single command written.
    void unansweredMarkQueryIsACommunicationFailure() {
        rig_->faults[std::string(cmd::kQueryPlanMark)] = {Fault::Silent};
        QCOMPARE(SendGroup(rig_->context, rig_->link, rig_->dirs, image_, kSendGroupLoader),
                 err::kCommunication);
        QCOMPARE(rig_->Commands(), kMarkQuery);
    }

    // Five queued silences match the five erase attempts, so no attempt succeeds.
    void eraseFailingFiveTimes() {
        rig_->faults["*FE0"] = std::deque<Fault>(5, Fault::Silent);
        QCOMPARE(SendGroup(rig_->context, rig_->link, rig_->dirs, image_, kSendGroupLoader),
                 err::kCommunication);
        QCOMPARE(rig_->Commands(), Joined({kMarkQuery, std::vector<std::string>(5, "*FE0")}));
        // Five silent attempts, each waited for whole.
        QCOMPARE(rig_->clock.NowMs(), 5 * 10000);
    }

    // A command that could not be written ends the transfer with the link's code; the
    // restart and start commands keep the sign test, so only a write failure stops them.
    void notWrittenCommandEndsWithItsCode_data() {
        // goodWrites is how many writes succeed before the link is unplugged. For example, in the
        // running kind 2 good writes make the third write, "*BO", fail, and 4 good writes (the
        // three kEnterBoot commands and the first loader line) make the second loader line fail. A
        // failed loader line reports kCommunication rather than the link's own code.
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("goodWrites");
        QTest::addColumn<int>("code");
        QTest::newRow("116, service access") << int(kSendGroupRunning) << 0 << err::kLinkNotWritten;
        QTest::newRow("116, restart into boot")
            << int(kSendGroupRunning) << 2 << err::kLinkNotWritten;
        QTest::newRow("116, a loader line") << int(kSendGroupRunning) << 4 << err::kCommunication;
        QTest::newRow("117, loader start") << int(kSendGroupBoot) << 3 << err::kLinkNotWritten;
        QTest::newRow("118, mark query") << int(kSendGroupLoader) << 0 << err::kLinkNotWritten;
        QTest::newRow("118, main program start")
            << int(kSendGroupLoader) << 5 << err::kLinkNotWritten;
    }
    void notWrittenCommandEndsWithItsCode() {
        QFETCH(int, kind);
        QFETCH(int, goodWrites);
        QFETCH(int, code);
        rig_->script.unplugAfterWrites = goodWrites;
        QCOMPARE(SendGroup(rig_->context, rig_->link, rig_->dirs, image_, kind), code);
        // Commands() lists only writes that got through, so its size equals the number of good
        // writes.
        QCOMPARE(rig_->Commands().size(), static_cast<std::size_t>(goodWrites));
    }

    // Silence after the restart and start commands is not a failure: the transfer still returns 0
    // and sends the complete sequence.
    void restartCommandsKeepTheSignTest() {
        for (const char* command : {"*BO", "*RU", "*IN1", "*B8R327379823089755642218"}) {
            rig_->faults[command] = {Fault::Silent};
        }
        QCOMPARE(SendGroup(rig_->context, rig_->link, rig_->dirs, image_, kSendGroupRunning), 0);
        QCOMPARE(rig_->Commands(), Joined({kEnterBoot, kLoader, kImageAndStart}));
    }

    // A missing loader matters only for the kinds that send it. A bad image record is refused for
    // all three kinds.
    void filesAreCheckedBeforeAnythingIsSent_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("loaderThere");
        QTest::addColumn<bool>("imageGood");
        QTest::addColumn<int>("code");
        QTest::newRow("116, loader missing")
            << int(kSendGroupRunning) << false << true << err::kLoaderFileMissing;
        QTest::newRow("117, loader missing")
            << int(kSendGroupBoot) << false << true << err::kLoaderFileMissing;
        QTest::newRow("116, bad image record")
            << int(kSendGroupRunning) << true << false << err::kIncorrectFormatFile;
        QTest::newRow("117, bad image record")
            << int(kSendGroupBoot) << true << false << err::kIncorrectFormatFile;
        QTest::newRow("118, bad image record")
            << int(kSendGroupLoader) << true << false << err::kIncorrectFormatFile;
    }
    void filesAreCheckedBeforeAnythingIsSent() {
        QFETCH(int, kind);
        QFETCH(bool, loaderThere);
        QFETCH(bool, imageGood);
        QFETCH(int, code);
        if (!loaderThere) {
            QVERIFY(QFile::remove(rig_->LoaderPath()));
        }
        if (!imageGood) {
            std::vector<std::string> records = kImageRecords;
            // Flipping the last character of the second record between 'F' and 'E' always changes
            // it, so that record no longer checks out. The result is written over the same
            // send.pro that image_ points to.
            records[1].back() = records[1].back() == 'F' ? 'E' : 'F';
            rig_->WriteFile(QStringLiteral("send.pro"), Lines(records, "*FL"));
        }
        QCOMPARE(SendGroup(rig_->context, rig_->link, rig_->dirs, image_, kind), code);
        // An empty written list shows that the check happened before the first command, including
        // the restart and the mark query.
        QVERIFY(rig_->script.written.empty());
    }

    // A path that was never written gives kImageFileMissing, and no command is sent.
    void missingImageHasItsCode() {
        QCOMPARE(SendGroup(rig_->context, rig_->link, rig_->dirs,
                           rig_->folder.filePath(QStringLiteral("none.pro")), kSendGroupRunning),
                 err::kImageFileMissing);
        QVERIFY(rig_->script.written.empty());
    }

    // The loader kind sends no loader, so deleting the loader file does not change the result or
    // the sequence.
    void loaderNotNeededWhenItRuns() {
        QVERIFY(QFile::remove(rig_->LoaderPath()));
        QCOMPARE(SendGroup(rig_->context, rig_->link, rig_->dirs, image_, kSendGroupLoader), 0);
        QCOMPARE(rig_->Commands(), Joined({kMarkQuery, kImageAndStart}));
    }

    // SendLoader alone sends exactly the kLoader block. Its caption differs from the group
    // caption. It waits 4000 ms after "*RU" before returning and leaves the first trace,
    // chnl00.log.
    void sendLoader() {
        RecordingContext& context = rig_->context;
        QCOMPARE(SendLoader(context, rig_->link, rig_->dirs), 0);
        QCOMPARE(rig_->Commands(), kLoader);
        QCOMPARE(context.caption, std::string("Sending Loader File..."));
        QCOMPARE(context.texts.front(), std::string("Begin Data Transmit"));
        QCOMPARE(rig_->clock.NowMs() - rig_->WriteTimeOf("*RU"), 4000);
        QVERIFY(QFileInfo::exists(rig_->folder.filePath(QStringLiteral("temp/chnl00.log"))));
    }

    // The missing-loader row expects no commands at all. The unanswered row expects the transfer
    // to stop at the first loader line.
    void sendLoaderFailures_data() {
        QTest::addColumn<bool>("loaderThere");
        QTest::addColumn<std::string>("command");
        QTest::addColumn<int>("code");
        QTest::addColumn<std::vector<std::string>>("commands");
        QTest::newRow("loader missing")
            << false << std::string() << err::kLoaderFileMissing << std::vector<std::string>{};
        QTest::newRow("line unanswered") << true << "*HX" + kLoaderRecords[0] << err::kCommunication
                                         << std::vector<std::string>{"*HX" + kLoaderRecords[0]};
    }
    void sendLoaderFailures() {
        QFETCH(bool, loaderThere);
        QFETCH(std::string, command);
        QFETCH(int, code);
        QFETCH(std::vector<std::string>, commands);
        if (!loaderThere) {
            QVERIFY(QFile::remove(rig_->LoaderPath()));
        }
        rig_->faults[command] = {Fault::Silent};
        QCOMPARE(SendLoader(rig_->context, rig_->link, rig_->dirs), code);
        QCOMPARE(rig_->Commands(), commands);
    }

    // Two transfers on one rig number their traces in turn, so the second transfer writes
    // chnl01.log. The test checks only how that file begins.
    void eachTransferLeavesItsOwnTrace() {
        QCOMPARE(SendLoader(rig_->context, rig_->link, rig_->dirs), 0);
        QCOMPARE(SendGroup(rig_->context, rig_->link, rig_->dirs, image_, kSendGroupLoader), 0);
        QFile trace(rig_->folder.filePath(QStringLiteral("temp/chnl01.log")));
        QVERIFY(trace.open(QIODevice::ReadOnly));
        QVERIFY(trace.readAll().startsWith("Dia ="));
    }

  private:
    // Rebuilt in init() and released in cleanup(), so no folder, clock, answers or faults carry
    // over between rows.
    std::unique_ptr<TransferRig> rig_;
    // Path returned when send.pro is written in init(); tests pass it to SendGroup as the image.
    QString image_;
};

// Gives the test a main that runs without a GUI application; the moc include below supplies the
// Q_OBJECT code for this class.
QTEST_GUILESS_MAIN(SendTransfersTest)
#include "test_send_transfers.moc"
