#include <QTemporaryDir>
#include <QtTest>
#include <memory>
#include <string>
#include <vector>

#include "base/clock.h"
#include "base/error_table.h"
#include "base/file_utils.h"
#include "base/show_error.h"
#include "groups/group_image.h"
#include "link/instrument.h"
#include "plans/plan_file.h"
#include "simulator/simulated_port.h"
#include "support/fake_hid_port.h"
#include "support/full_group.h"
#include "support/pullable_cable.h"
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
    void initTestCase() {
        SetClock(&clock_);
        SetErrorDisplay(&display_);
        SetRestartHandler([] { return false; });
        dirs_.startDir = QDir::toNativeSeparators(root_.path());
        dirs_.channelPlanDir = JoinPath(dirs_.startDir, "library");
        dirs_.tempDir = JoinPath(dirs_.startDir, "temp");
        QVERIFY(QDir().mkpath(dirs_.channelPlanDir) && QDir().mkpath(dirs_.tempDir));
        const std::vector<QString> names = WriteFullPlans(dirs_.tempDir, 10);
        QVERIFY(!names.empty());
        QVERIFY(WriteTestLoader(JoinPath(dirs_.startDir, "loaderF.hex")));
        QCOMPARE(MakeGroupImage(names, dirs_, recordPath_), 0);
    }

    void cleanupTestCase() {
        SetRestartHandler(nullptr);
        SetErrorDisplay(nullptr);
        SetClock(nullptr);
    }

    void init() {
        memory_ = std::make_unique<QTemporaryDir>();
        port_ = std::make_unique<SimulatedPort>(memory_->path());
        auto cable = std::make_unique<PullableCable>(*port_);
        cable_ = cable.get();
        instrument_ = std::make_unique<Instrument>(std::move(cable));
        QVERIFY(instrument_->Hid().FindDevice());
        display_.Clear();
    }

    void cleanup() {
        instrument_.reset();
        port_.reset();
    }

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
        if (!cutBefore.isEmpty()) {
            cable_->PullBefore(cutBefore.toStdString());
            QCOMPARE(Send(kSendGroupRunning), err::kCommunication);
            cable_->PlugIn();
            QVERIFY(instrument_->Hid().FindDevice());
        }
        QCOMPARE(SendGroupKindFor(instrument_->Identify().CheckDeviceVersion()), resumedKind);
        QCOMPARE(Send(resumedKind), 0);
        QCOMPARE(instrument_->Identify().CheckDeviceVersion(), int(kMainProgram));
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
        QVERIFY(instrument_->Commands().SendCommand("*BO") >= 0);
        if (kind == kSendGroupLoader) {
            QCOMPARE(Send(kSendLoader), 0);
            QCOMPARE(instrument_->Identify().CheckDeviceVersion(), int(kLoaderProgram));
        }
        cable_->commands.clear();
        QCOMPARE(Send(kind), err::kPlanGroupStateNotSaved);
        QVERIFY(!cable_->Sent("*FE"));
        QVERIFY(!cable_->Sent("*FL"));
    }

  private:
    int Send(int kind) {
        RecordingContext context;
        TransferDriver driver(context, instrument_->Commands(), dirs_);
        driver.Start(kind, recordPath_);
        driver.Tick();
        return driver.TransferResult();
    }

    void ExpectReceivedFullGroup() {
        QTemporaryDir received;
        PlanReceiving steps;
        steps.receiveOne = [&](const QString& path, int planIndex) {
            RecordingContext context;
            TransferDriver driver(context, instrument_->Commands(), dirs_);
            driver.StartWithValue(kReceivePlan, path, planIndex);
            driver.Tick();
            return driver.TransferResult();
        };
        const ReceivedPlans plans =
            ReceiveInstrumentPlans(instrument_->Commands(), received.path(), steps);
        QCOMPARE(plans.result, 0);
        QCOMPARE(plans.fileNames.size(), std::size_t{10});
        for (int i = 0; i < 10; ++i) {
            QCOMPARE(plans.fileNames[static_cast<std::size_t>(i)],
                     "full" + std::to_string(i) + ".c12");
            ChannelPlan plan;
            QVERIFY(LoadPlanFile(
                JoinPath(received.path(),
                         QString::fromStdString(plans.fileNames[static_cast<std::size_t>(i)])),
                plan));
            const std::string difference = PlanDifference(FullPlan(i), plan);
            QVERIFY2(difference.empty(), difference.c_str());
        }
    }

    VirtualClock clock_;
    RecordingDisplay display_;
    QTemporaryDir root_;
    WorkDirectories dirs_;
    QString recordPath_;
    std::unique_ptr<QTemporaryDir> memory_;
    std::unique_ptr<SimulatedPort> port_;
    PullableCable* cable_ = nullptr;
    std::unique_ptr<Instrument> instrument_;
};

QTEST_GUILESS_MAIN(GroupRoundTripTest)
#include "test_group_round_trip.moc"
