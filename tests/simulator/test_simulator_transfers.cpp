/*
 * Builds a work folder and a simulated instrument behind the program's link before each test, on a
 * virtual clock so no transfer wait takes real time. Each send kind is run from the program state
 * it belongs to, and the flash the instrument keeps on disk is checked. The plans are read back
 * one by one and compared field by field with the generated ones. Two more checks: a send that
 * needs a mark refuses without one and leaves memory alone, and a fresh instrument already holds
 * the demo group.
 */
#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include "base/clock.h"
#include "groups/group_image.h"
#include "link/instrument.h"
#include "plans/plan_file.h"
#include "simulator/memory_map.h"
#include "simulator/simulated_port.h"
#include "support/full_group.h"
#include "support/recording_context.h"
#include "transfer/receive_transfers.h"
#include "transfer/send_transfers.h"
#include "transfer/transfer_kind.h"

using namespace korvex;
using namespace korvex::test;

// Registers ProgramState as a metatype so QTest can use it as a column type in addColumn and
// QFETCH.
Q_DECLARE_METATYPE(korvex::ProgramState)

// The program's send and receive transfers against the simulated instrument: a group sent
// with each kind comes back as the same plans, up to the resolution of the image.
class SimulatorTransfersTest : public QObject {
    Q_OBJECT

  private:
    // Recreated in each init, so every test starts with an empty instrument memory; replacing the
    // pointer removes the previous test's folder.
    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<Instrument> instrument_;
    // Points into the port that instrument_ owns, so it is only valid while instrument_ lives; set
    // in init before the port is moved.
    SimulatedPort* port_ = nullptr;
    WorkDirectories dirs_;
    QString recordPath_;
    RecordingContext context_;
    VirtualClock clock_;  // the transfers' waits take no real time

    // Reaches through the port to the simulated device's state; only usable after init has built
    // the port.
    SimulatorState& State() { return port_->Device().State(); }

    // Writes planCount full plans into the temp folder and builds a group image from them. A
    // failed QVERIFY here leaves only this helper, not the calling test.
    void MakeGroup(int planCount) {
        const std::vector<QString> members = WriteFullPlans(dirs_.tempDir, planCount);
        QVERIFY(!members.empty());
        QVERIFY(MakeGroupImage(members, dirs_, recordPath_));
    }

    // Loads the received plan file and checks it against the plan the generator made for index p.
    // The first field that differs becomes the failure message.
    void ComparePlan(int p, const QString& path) {
        ChannelPlan received;
        QVERIFY(LoadPlanFile(path, received));
        const std::string difference = PlanDifference(FullPlan(p), received);
        QVERIFY2(difference.empty(), difference.c_str());
    }

  private slots:
    // Installs the virtual clock first, so every wait during setup already uses it.
    void init() {
        SetClock(&clock_);
        dir_ = std::make_unique<QTemporaryDir>();
        QVERIFY(dir_->isValid());
        const QString work = dir_->filePath("work");
        QVERIFY(QDir().mkpath(work + "/temp"));
        dirs_ = {work, work, work, work + "/temp", work};
        // The raw pointer is taken before the move; moving the unique_ptr does not move the port
        // itself, so port_ stays valid.
        auto port = std::make_unique<SimulatedPort>(dir_->filePath("instrument"));
        port_ = port.get();
        instrument_ = std::make_unique<Instrument>(std::move(port));
        // Setup fails here unless the link finds the simulated device, so no test runs against a
        // closed link.
        QVERIFY(instrument_->Hid().FindDevice());
        // A fresh context, so records from an earlier test do not carry over.
        context_ = RecordingContext();
        QVERIFY(WriteTestLoader(LoaderPath(dirs_)));
    }

    // Undoes the SetClock of init, so the clock is restored after every test.
    void cleanup() { SetClock(nullptr); }

    // Each row pairs a send kind with the program state the instrument is put in before the send.
    void sentGroupComesBack_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<ProgramState>("program");
        QTest::newRow("116, main program") << int(kSendGroupRunning) << ProgramState::Main;
        QTest::newRow("117, boot program") << int(kSendGroupBoot) << ProgramState::Boot;
        QTest::newRow("118, loader") << int(kSendGroupLoader) << ProgramState::Loader;
    }

    // For each kind, ten full plans are sent and must all end up on the instrument, which is back
    // in its main program. The flash is checked on disk after the port goes quiet, then every plan
    // is read back and compared.
    void sentGroupComesBack() {
        QFETCH(int, kind);
        QFETCH(ProgramState, program);
        MakeGroup(10);
        // Only the running-program kind goes without the mark; the other two refuse to send
        // without it, as the next test shows.
        if (kind != kSendGroupRunning) {
            // A plan-group transfer was interrupted there.
            QVERIFY(WriteMemory(State(), kPlanMarkAddress, "C0000000"));
        }
        StartProgram(State(), program);
        QCOMPARE(SendGroup(context_, instrument_->Commands(), dirs_, recordPath_, kind), 0);
        QCOMPARE(State().program, ProgramState::Main);
        QCOMPARE(State().marks.substr(8, 8), std::string("00000000"));
        QCOMPARE(State().plans.size(), std::size_t(10));
        // The program, its port still open, goes back to its event loop: once the instrument
        // has been quiet for a moment, a program killed loses nothing.
        port_->Device().SetBurstEndMs(0);
        QCoreApplication::processEvents();
        // A second simulated instrument opened on the same folder sees only what the first one
        // stored, so equal flash shows the send was persisted.
        QVERIFY(SimulatedInstrument(dir_->filePath("instrument")).State().flash.Bytes() ==
                State().flash.Bytes());
        for (int p = 0; p < 10; ++p) {
            const QString path = dir_->filePath(QString("received%1.c12").arg(p));
            QCOMPARE(ReceivePlan(context_, instrument_->Commands(), path, p), 0);
            ComparePlan(p, path);
            // A failed check inside ComparePlan leaves only that helper, so the loop stops itself
            // at the first bad plan.
            if (QTest::currentTestFailed()) {
                return;
            }
        }
    }

    // Only the boot and loader kinds, the ones that depend on the mark.
    void withoutTheMarkNothingIsErased_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<ProgramState>("program");
        QTest::newRow("117") << int(kSendGroupBoot) << ProgramState::Boot;
        QTest::newRow("118") << int(kSendGroupLoader) << ProgramState::Loader;
    }

    // Without the mark, the send must return -95, leave every flash byte as it was, and leave the
    // instrument in its boot program, even when it started in the loader.
    void withoutTheMarkNothingIsErased() {
        QFETCH(int, kind);
        QFETCH(ProgramState, program);
        MakeGroup(1);
        StartProgram(State(), program);
        const std::vector<std::uint8_t> before = State().flash.Bytes();
        QCOMPARE(SendGroup(context_, instrument_->Commands(), dirs_, recordPath_, kind), -95);
        QVERIFY(State().flash.Bytes() == before);
        QCOMPARE(State().program, ProgramState::Boot);
    }

    // Needs no setup of its own: a freshly created simulated instrument already holds two plans,
    // and plan 0 is the UHF plan checked below.
    void newInstrumentHoldsTheDemoGroup() {
        QCOMPARE(State().plans.size(), std::size_t(2));
        const QString path = dir_->filePath("demo.c12");
        QCOMPARE(ReceivePlan(context_, instrument_->Commands(), path, 0), 0);
        ChannelPlan plan;
        QVERIFY(LoadPlanFile(path, plan));
        QCOMPARE(plan.name, std::string("UHF"));
        QCOMPARE(plan.rows.size(), std::size_t(49));
        QCOMPARE(plan.rows[0][kAnalogFrequencyColumn], std::string("471.25"));
    }
};

QTEST_GUILESS_MAIN(SimulatorTransfersTest)
#include "test_simulator_transfers.moc"
