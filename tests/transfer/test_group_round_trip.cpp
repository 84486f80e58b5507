#include <QTemporaryDir>
#include <QtTest>
#include <memory>
#include <string>
#include <vector>

#include "base/clock.h"
#include "base/file_utils.h"
#include "base/show_error.h"
#include "groups/group_image.h"
#include "link/instrument.h"
#include "plans/plan_file.h"
#include "simulator/simulated_port.h"
#include "support/fake_hid_port.h"
#include "support/full_group.h"
#include "support/recording_display.h"
#include "transfer/plan_receiving.h"
#include "transfer/transfer_driver.h"
#include "transfer/transfer_kind.h"

using namespace korvex;
using namespace korvex::test;

namespace {

class SilentContext : public TransferContext {
  public:
    void SetCaption(std::string_view) override {}
    void SetProgressText(std::string_view) override {}
    void SetProgressRange(int, int) override {}
    void SetProgressPosition(int) override {}
    void StepProgress() override {}
};

// The cable between the PC and the simulated instrument: it keeps every command sent and can
// be pulled after a given number of reports, as a technician's foot would.
class Cable : public HidPort {
  public:
    explicit Cable(SimulatedPort& port) : port_(port) {}
    bool Open(const std::string& product) override { return !Pulled() && port_.Open(product); }
    bool IsOpen() const override { return port_.IsOpen(); }
    bool Write(const Report& report) override {
        if (Pulled()) {
            return false;
        }
        commands.push_back(CommandText(report));
        return port_.Write(report);
    }
    ReadStatus Read(Report& report, int timeoutMs) override {
        return Pulled() ? ReadStatus::Failed : port_.Read(report, timeoutMs);
    }
    void Close() override { port_.Close(); }

    bool Sent(const std::string& prefix) const {
        for (const std::string& command : commands) {
            if (command.rfind(prefix, 0) == 0) {
                return true;
            }
        }
        return false;
    }

    std::vector<std::string> commands;
    long pullAfter = -1;  // reports written before the cable goes; -1: never

  private:
    bool Pulled() const {
        return pullAfter >= 0 && static_cast<long>(commands.size()) >= pullAfter;
    }
    SimulatedPort& port_;
};

}  // namespace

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
        auto cable = std::make_unique<Cable>(*port_);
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
        QTest::addColumn<QString>("cutAfter");
        QTest::addColumn<int>("resumedKind");
        QTest::newRow("116 from the main program") << QString() << int(kSendGroupRunning);
        QTest::newRow("117 after a cut in the boot program") << "*HX" << int(kSendGroupBoot);
        QTest::newRow("118 after a cut in the loader") << "*FL" << int(kSendGroupLoader);
    }
    void sendThenReceive() {
        QFETCH(QString, cutAfter);
        QFETCH(int, resumedKind);
        if (!cutAfter.isEmpty()) {
            CutFirstSendAt(cutAfter.toStdString());
            QCOMPARE(Send(kSendGroupRunning), err::kCommunication);
            cable_->pullAfter = -1;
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
    // The cable goes just before the first command of a send that starts with `prefix`:
    // a dry run against an instrument of its own finds where that is.
    void CutFirstSendAt(const std::string& prefix) {
        QTemporaryDir probeMemory;
        SimulatedPort probe(probeMemory.path());
        auto probeCable = std::make_unique<Cable>(probe);
        const Cable& seen = *probeCable;
        Instrument dryRun(std::move(probeCable));
        QVERIFY(dryRun.Hid().FindDevice());
        SilentContext context;
        TransferDriver driver(context, dryRun.Commands(), dirs_);
        driver.Start(kSendGroupRunning, recordPath_);
        driver.Tick();
        for (std::size_t i = 0; i < seen.commands.size(); ++i) {
            if (seen.commands[i].rfind(prefix, 0) == 0) {
                cable_->pullAfter = static_cast<long>(cable_->commands.size() + i);
                return;
            }
        }
        QFAIL("the send never sends that command");
    }

    int Send(int kind) {
        SilentContext context;
        TransferDriver driver(context, instrument_->Commands(), dirs_);
        driver.Start(kind, recordPath_);
        driver.Tick();
        return driver.TransferResult();
    }

    void ExpectReceivedFullGroup() {
        QTemporaryDir received;
        PlanReceiving steps;
        steps.receiveOne = [&](const QString& path, int planIndex) {
            SilentContext context;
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
    Cable* cable_ = nullptr;
    std::unique_ptr<Instrument> instrument_;
};

QTEST_GUILESS_MAIN(GroupRoundTripTest)
#include "test_group_round_trip.moc"
