/*
 * Sends a ten-plan group image to the simulated instrument through the transfer driver, then
 * receives each plan back and compares it with what was written. The image is built once in
 * initTestCase and shared by every test function. Each function gets a fresh cabled instrument.
 */
#include <QTemporaryDir>
#include <QtTest>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/clock.h"
#include "base/error_table.h"
#include "base/file_utils.h"
#include "groups/group_image.h"
#include "link/instrument.h"
#include "plans/plan_file.h"
#include "support/cabled_instrument.h"
#include "support/fake_hid_port.h"
#include "support/full_group.h"
#include "support/installed_seams.h"
#include "support/recording_context.h"
#include "support/recording_display.h"
#include "transfer/plan_receiving.h"
#include "transfer/transfer_driver.h"
#include "transfer/transfer_kind.h"

using namespace korvex;
using namespace korvex::test;

// A full group sent with each send kind and received back gives the same plans, field by
// field; kinds 117 and 118 only go on where a send was cut short.
class GroupRoundTripTest : public QObject {
    Q_OBJECT

  private slots:
    // With DeclineRestart, a restart the transfer offers is refused and its error message follows.
    void initTestCase() {
        seams_.emplace(clock_, display_, DeclineRestart);
        dirs_.startDir = QDir::toNativeSeparators(root_.path());
        dirs_.channelPlanDir = JoinPath(dirs_.startDir, "library");
        dirs_.tempDir = JoinPath(dirs_.startDir, "temp");
        QVERIFY(QDir().mkpath(dirs_.channelPlanDir) && QDir().mkpath(dirs_.tempDir));
        // Writes full0.c12 to full9.c12; an empty list means one of them failed to write.
        const std::vector<QString> names = WriteFullPlans(dirs_.tempDir, 10);
        QVERIFY(!names.empty());
        QVERIFY(WriteTestLoader(JoinPath(dirs_.startDir, "loaderF.hex")));
        // Fills recordPath_, the image every Send below transmits.
        QVERIFY(MakeGroupImage(names, dirs_, recordPath_));
    }

    void cleanupTestCase() { seams_.reset(); }

    void init() {
        rig_ = std::make_unique<CabledInstrument>();
        // Each function starts with a new instrument, no commands sent and an empty display.
        QVERIFY(rig_->instrument.Hid().FindDevice());
        display_.Clear();
    }

    void cleanup() { rig_.reset(); }

    // 116 straight through; 117 after a send cut short in the boot program (before the
    // loader started), 118 after one cut short in the loader (while the image streamed).
    void sendThenReceive_data() {
        QTest::addColumn<QString>("cutBefore");
        QTest::addColumn<int>("resumedKind");
        QTest::newRow("116 from the main program") << QString() << int(kSendGroupRunning);
        QTest::newRow("117 after a cut in the boot program") << "*HX" << int(kSendGroupBoot);
        QTest::newRow("118 after a cut in the loader") << "*FL" << int(kSendGroupLoader);
    }
    void sendThenReceive() {
        QFETCH(QString, cutBefore);
        QFETCH(int, resumedKind);
        // For a cut run, the cable goes just before the first command with that prefix. The
        // running-program send then fails with a communication error, leaving the instrument
        // wherever the cut caught it.
        if (!cutBefore.isEmpty()) {
            rig_->cable->PullBefore(cutBefore.toStdString());
            QCOMPARE(Send(kSendGroupRunning), err::kCommunication);
            // Plugging back in does not reopen anything; the device must be found again before the
            // next command.
            rig_->cable->PlugIn();
            QVERIFY(rig_->instrument.Hid().FindDevice());
        }
        // The version the instrument now reports picks the kind to resume with, which must be 116
        // with no cut, 117 after a boot-program cut and 118 after a loader cut.
        QCOMPARE(SendGroupKindFor(rig_->instrument.Identify().CheckDeviceVersion()), resumedKind);
        QCOMPARE(Send(resumedKind), 0);
        // A finished send leaves the instrument in its main program.
        QCOMPARE(rig_->instrument.Identify().CheckDeviceVersion(), int(kMainProgram));
        ExpectReceivedFullGroup();
    }

    // Without the mark the instrument was not being programmed: it is restarted, nothing is
    // erased, and the plans it holds stay.
    void resumeWithoutTheMarkErasesNothing_data() {
        QTest::addColumn<int>("kind");
        QTest::newRow("117") << int(kSendGroupBoot);
        QTest::newRow("118") << int(kSendGroupLoader);
    }
    void resumeWithoutTheMarkErasesNothing() {
        QFETCH(int, kind);
        // Brings the instrument into the resumed kind's starting program outside any group send.
        // For 118 the loader is sent too, and the version check confirms it runs.
        QVERIFY(rig_->instrument.Commands().SendCommand("*BO") >= 0);
        if (kind == kSendGroupLoader) {
            QCOMPARE(Send(kSendLoader), 0);
            QCOMPARE(rig_->instrument.Identify().CheckDeviceVersion(), int(kLoaderProgram));
        }
        // Cleared so that Sent below sees only the refused send's commands.
        rig_->cable->commands.clear();
        QCOMPARE(Send(kind), err::kPlanGroupStateNotSaved);
        // The refusal must come before any command starting with *FE or *FL goes out.
        QVERIFY(!rig_->cable->Sent("*FE"));
        QVERIFY(!rig_->cable->Sent("*FL"));
    }

  private:
    // One Tick, then the driver's result: 0 or an err:: code.
    int Send(int kind) {
        RecordingContext context;
        TransferDriver driver(context, rig_->instrument.Commands(), dirs_);
        driver.Start(kind, recordPath_);
        driver.Tick();
        return driver.TransferResult();
    }

    void ExpectReceivedFullGroup() {
        QTemporaryDir received;
        PlanReceiving steps;
        // Each plan is received by its own driver with kReceivePlan; the plan's index is passed as
        // the value.
        steps.receiveOne = [&](const QString& path, int planIndex) {
            RecordingContext context;
            TransferDriver driver(context, rig_->instrument.Commands(), dirs_);
            driver.StartWithValue(kReceivePlan, path, planIndex);
            driver.Tick();
            return driver.TransferResult();
        };
        const ReceivedPlans plans =
            ReceiveInstrumentPlans(rig_->instrument.Commands(), received.path(), steps);
        QCOMPARE(plans.result, 0);
        QCOMPARE(plans.fileNames.size(), std::size_t{10});
        // Names must come back in sent order, so plan i is compared with FullPlan(i).
        for (int i = 0; i < 10; ++i) {
            QCOMPARE(plans.fileNames[static_cast<std::size_t>(i)],
                     "full" + std::to_string(i) + ".c12");
            ChannelPlan plan;
            QVERIFY(LoadPlanFile(
                JoinPath(received.path(),
                         QString::fromStdString(plans.fileNames[static_cast<std::size_t>(i)])),
                plan));
            // The first differing field becomes the failure text.
            const std::string difference = PlanDifference(FullPlan(i), plan);
            QVERIFY2(difference.empty(), difference.c_str());
        }
    }

    VirtualClock clock_;
    RecordingDisplay display_;
    // Optional, so the seams can be installed in initTestCase and removed in cleanupTestCase,
    // while the clock and display they point at outlive them.
    std::optional<InstalledSeams> seams_;
    QTemporaryDir root_;
    WorkDirectories dirs_;
    QString recordPath_;
    // Recreated by init and destroyed by cleanup, giving each function its own instrument and
    // cable.
    std::unique_ptr<CabledInstrument> rig_;
};

QTEST_GUILESS_MAIN(GroupRoundTripTest)
#include "test_group_round_trip.moc"
