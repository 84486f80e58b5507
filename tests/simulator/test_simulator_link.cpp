/*
 * Drives Instrument's identify, HID and command code over a SimulatedPort. The tests reach the
 * simulated device through port_ to set its program, identity block and faults. init installs a
 * VirtualClock and a RecordingDisplay, and cleanup removes them, so retry pauses take no real time
 * and every error message shown can be compared. The tests cover identity on connecting, the code
 * CheckDeviceVersion gives per program, setting the clock from the PC, and how failed writes and
 * dropped answers surface.
 */
#include <QTemporaryDir>
#include <QtTest>

#include "base/clock.h"
#include "base/show_error.h"
#include "link/instrument.h"
#include "simulator/simulated_port.h"
#include "simulator/simulation.h"
#include "support/recording_display.h"

using namespace korvex;

Q_DECLARE_METATYPE(korvex::ProgramState)

// The program's own link code against the simulated instrument, as the GUI and the
// command-line tool use it with --simulate.
class SimulatorLinkTest : public QObject {
    Q_OBJECT

  private:
    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<Instrument> instrument_;
    // Not owning: the Instrument owns the port, so this pointer is only good while instrument_
    // lives.
    SimulatedPort* port_ = nullptr;
    // Collects the messages the error display is asked to show; cleared in init so each test
    // starts with none.
    test::RecordingDisplay display_;
    VirtualClock clock_;  // read time-outs and retry pauses take no real time

  private slots:
    void init() {
        SetClock(&clock_);
        dir_ = std::make_unique<QTemporaryDir>();
        QVERIFY(dir_->isValid());
        // port_ is taken before the move, because the unique_ptr is empty afterwards.
        auto port = std::make_unique<SimulatedPort>(dir_->path());
        port_ = port.get();
        instrument_ = std::make_unique<Instrument>(std::move(port));
        display_.Clear();
        SetErrorDisplay(&display_);
    }

    void cleanup() {
        SetErrorDisplay(nullptr);
        SetClock(nullptr);
    }

    void connectionShowsTheDemoInstrument() {
        const auto identity = instrument_->Identify().ConnectInstrument();
        QVERIFY(identity);
        QCOMPARE(identity->model, std::string("KORVEX-12/COFDM"));
        QCOMPARE(identity->mainVersion, std::string("VERSION 2.15"));
        QCOMPARE(identity->interfaceVersion, std::string("1.02"));
        QCOMPARE(identity->serialNumber, std::string("12-004711"));
        QVERIFY(display_.shown.empty());
    }

    // MakeSimulatedPort on the same directory gives an instrument that identifies as the same demo
    // model.
    void factoryPortReachesTheSameInstrument() {
        Instrument instrument(MakeSimulatedPort(dir_->path()));
        const auto identity = instrument.Identify().ConnectInstrument();
        QVERIFY(identity);
        QCOMPARE(identity->model, std::string("KORVEX-12/COFDM"));
    }

    // Each program the device can be running maps to the code CheckDeviceVersion is expected to
    // return: boot 112, loader 113, main 114.
    void deviceVersionFollowsTheRunningProgram_data() {
        QTest::addColumn<ProgramState>("program");
        QTest::addColumn<int>("state");
        QTest::newRow("boot") << ProgramState::Boot << 112;
        QTest::newRow("loader") << ProgramState::Loader << 113;
        QTest::newRow("main") << ProgramState::Main << 114;
    }

    void deviceVersionFollowsTheRunningProgram() {
        QFETCH(ProgramState, program);
        QFETCH(int, state);
        // Set before FindDevice, so the device answers as that program from the first exchange.
        port_->Device().State().program = program;
        QVERIFY(instrument_->Hid().FindDevice());
        QCOMPARE(instrument_->Identify().CheckDeviceVersion(), state);
        QVERIFY(display_.shown.empty());
    }

    void otherIdentityBlockIsNotTheInstrument() {
        // An identity block other than the expected one makes CheckDeviceVersion return -253
        // rather than one of the program codes.
        port_->Device().State().identityBlock = "KORVEX-120";
        QVERIFY(instrument_->Hid().FindDevice());
        QCOMPARE(instrument_->Identify().CheckDeviceVersion(), -253);
    }

    // A detached device makes the connection give no identity, and no message is shown for it.
    void detachedInstrumentGivesNothingAndNoMessage() {
        port_->Device().Faults().attached = false;
        QVERIFY(!instrument_->Identify().ConnectInstrument());
        QVERIFY(display_.shown.empty());
    }

    // SetInstrumentClock must leave the device clock marked as set, within a minute of the PC's
    // own reading taken just afterwards.
    void clockIsSetFromThePc() {
        QVERIFY(instrument_->Hid().FindDevice());
        instrument_->Commands().SetInstrumentClock();
        QVERIFY(display_.shown.empty());
        const auto& clock = port_->Device().State().clock;
        QVERIFY(clock.SetTo());
        const QDateTime pc = QDateTime::currentDateTime();
        const QDateTime pcReading = WallClock(pc.date(), pc.time());
        QVERIFY(qAbs(clock.Now().secsTo(pcReading)) < 60);
    }

    // Three failed writes are absorbed by the retries: the command still returns 1 and nothing is
    // shown.
    void cablePluggedBackWithinTheRetriesIsNotNoticed() {
        QVERIFY(instrument_->Hid().FindDevice());
        port_->Device().Faults().failWrites = 3;
        QCOMPARE(instrument_->Commands().SendCommand("*PW2"), 1);
        QVERIFY(display_.shown.empty());
    }

    // A fourth failed write outlasts the retries: the command returns -1 and the communication
    // error is shown once.
    void cableThatStaysOutFailsTheCommand() {
        QVERIFY(instrument_->Hid().FindDevice());
        port_->Device().Faults().failWrites = 4;
        QCOMPARE(instrument_->Commands().SendCommand("*PW2"), -1);
        QCOMPARE(display_.shown, std::vector<std::string>{test::kCommunicationErrorText});
    }

    // One dropped answer makes QueryCommand return 1 with the stale answer cleared and the
    // unable-to-open text shown. The next CheckDeviceVersion still gets 114, so the link keeps
    // working after the drop.
    void droppedAnswerReadsAsACleanFailure() {
        QVERIFY(instrument_->Hid().FindDevice());
        port_->Device().Faults().dropAnswers = 1;
        std::string answer = "stale";
        QCOMPARE(instrument_->Commands().QueryCommand("*?VE", answer), 1);
        QVERIFY(answer.empty());
        QCOMPARE(display_.shown, std::vector<std::string>{test::kUnableToOpenText});
        QCOMPARE(instrument_->Identify().CheckDeviceVersion(), 114);
    }
};

QTEST_GUILESS_MAIN(SimulatorLinkTest)
#include "test_simulator_link.moc"
