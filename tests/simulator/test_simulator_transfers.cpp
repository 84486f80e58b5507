#include <QDir>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>

#include "base/clock.h"
#include "base/conversions.h"
#include "groups/group_image.h"
#include "link/instrument.h"
#include "plans/plan_file.h"
#include "simulator/memory_map.h"
#include "simulator/simulated_port.h"
#include "transfer/receive_transfers.h"
#include "transfer/send_transfers.h"
#include "transfer/transfer_kind.h"

using namespace korvex;

Q_DECLARE_METATYPE(korvex::ProgramState)

namespace {

class SilentContext : public TransferContext {
  public:
    void SetCaption(std::string_view) override {}
    void SetProgressText(std::string_view) override {}
    void SetProgressRange(int, int) override {}
    void SetProgressPosition(int) override {}
    void StepProgress() override {}
};

constexpr const char* kSystems[] = {"DVB-C", "J83-B", "J83-C", "DVB-T"};
constexpr const char* kModulations[] = {"QAM16", "QAM32", "QAM64", "QAM128", "QAM256"};
constexpr const char* kAttenuators[] = {"AUTO",  "0 dB",  "10 dB", "20 dB",
                                        "30 dB", "40 dB", "50 dB", "60 dB"};

// A full plan whose channels go through every field value the image can hold.
ChannelPlan SamplePlan(int p) {
    ChannelPlan plan;
    plan.name = "PL" + std::to_string(p);
    plan.audioMode = p % 2 == 0 ? "FM" : "AM";
    plan.audioFrequency = FormatFixed(4.5 + 0.25 * p, 2);
    plan.channelCount = 140;
    for (int i = 0; i < plan.channelCount; ++i) {
        ChannelRow row;
        const std::string carrier = FormatFixed(45.25 + 0.25 * ((i * 37 + p * 11) % 3400), 2);
        const std::string bandwidth = FormatFixed((i % 97 + 3) / 10.0, 1);
        row[kNameColumn] = "X" + std::to_string(i);
        row[kAnalogFrequencyColumn] = carrier;
        row[kDigitalFrequencyColumn] = CarrierFrequencyText(carrier, bandwidth, false);
        row[kOffsetColumn] = FormatFixed((i % 41 - 20) / 10.0, 1);
        row[kBandwidthColumn] = bandwidth;
        row[kStatusColumn] = i % 3 == 0 ? "OFF" : "ON";
        row[kModeColumn] = i % 2 == 0 ? "DIGITAL" : "ANALOG";
        row[kSymbolRateColumn] = std::to_string(1000 + (i * 53 + p) % 6201);
        row[kSystemColumn] = kSystems[i % 4];
        row[kModulationColumn] = kModulations[(i + p) % 5];
        row[kAttenuatorColumn] = kAttenuators[i % 8];
        plan.rows.push_back(row);
    }
    return plan;
}

double Number(const std::string& text) {
    return ParseDecimal(text).value_or(NAN);
}

}  // namespace

// The program's send and receive transfers against the simulated instrument: a group sent
// with each kind comes back as the same plans, up to the resolution of the image.
class SimulatorTransfersTest : public QObject {
    Q_OBJECT

  private:
    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<Instrument> instrument_;
    SimulatedPort* port_ = nullptr;
    WorkDirectories dirs_;
    QString recordPath_;
    SilentContext context_;
    VirtualClock clock_;  // the transfers' waits take no real time

    SimulatorState& State() { return port_->Device().State(); }

    void MakeGroup(int planCount) {
        std::vector<QString> members;
        for (int p = 0; p < planCount; ++p) {
            const QString name = QString("pl%1.c12").arg(p);
            QVERIFY(SavePlanFile(SamplePlan(p), QDir(dirs_.tempDir).filePath(name)));
            members.push_back(name);
        }
        QCOMPARE(MakeGroupImage(members, dirs_, recordPath_), 0);
    }

    void WriteLoader() {
        QFile loader(LoaderPath(dirs_));
        QVERIFY(loader.open(QIODevice::WriteOnly));
        loader.write(":0400000012345678E8\r\n:020000021000EC\r\n:00000001FF\r\n");
    }

    void ComparePlan(int p, const QString& path) {
        const ChannelPlan sent = SamplePlan(p);
        ChannelPlan received;
        QVERIFY(LoadPlanFile(path, received));
        QCOMPARE(received.name, sent.name);
        QCOMPARE(received.audioMode, sent.audioMode);
        QCOMPARE(received.audioFrequency, sent.audioFrequency);
        QCOMPARE(received.rows.size(), sent.rows.size());
        for (std::size_t i = 0; i < sent.rows.size(); ++i) {
            const ChannelRow& a = sent.rows[i];
            const ChannelRow& b = received.rows[i];
            const auto near = [&](ChannelColumn column, double resolution) {
                return std::abs(Number(a[column]) - Number(b[column])) < resolution + 1e-6;
            };
            QCOMPARE(QString::fromStdString(b[kNameColumn]).trimmed().toStdString(),
                     a[kNameColumn]);
            QVERIFY2(near(kAnalogFrequencyColumn, 0), b[kAnalogFrequencyColumn].c_str());
            QVERIFY2(near(kBandwidthColumn, 0.1), b[kBandwidthColumn].c_str());
            QVERIFY2(near(kOffsetColumn, 0.01), b[kOffsetColumn].c_str());
            for (const ChannelColumn column :
                 {kStatusColumn, kModeColumn, kSymbolRateColumn, kSystemColumn, kModulationColumn,
                  kAttenuatorColumn}) {
                QCOMPARE(b[column], a[column]);
            }
        }
    }

  private slots:
    void init() {
        SetClock(&clock_);
        dir_ = std::make_unique<QTemporaryDir>();
        QVERIFY(dir_->isValid());
        const QString work = dir_->filePath("work");
        QVERIFY(QDir().mkpath(work + "/temp"));
        dirs_ = {work, work, work, work + "/temp"};
        auto port = std::make_unique<SimulatedPort>(dir_->filePath("instrument"));
        port_ = port.get();
        instrument_ = std::make_unique<Instrument>(std::move(port));
        QVERIFY(instrument_->Hid().FindDevice());
        context_ = SilentContext();
        WriteLoader();
    }

    void cleanup() { SetClock(nullptr); }

    void sentGroupComesBack_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<ProgramState>("program");
        QTest::newRow("116, main program") << int(kSendGroupRunning) << ProgramState::Main;
        QTest::newRow("117, boot program") << int(kSendGroupBoot) << ProgramState::Boot;
        QTest::newRow("118, loader") << int(kSendGroupLoader) << ProgramState::Loader;
    }

    void sentGroupComesBack() {
        QFETCH(int, kind);
        QFETCH(ProgramState, program);
        MakeGroup(10);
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
        QVERIFY(SimulatedInstrument(dir_->filePath("instrument")).State().flash.Bytes() ==
                State().flash.Bytes());
        for (int p = 0; p < 10; ++p) {
            const QString path = dir_->filePath(QString("received%1.c12").arg(p));
            QCOMPARE(ReceivePlan(context_, instrument_->Commands(), path, p), 0);
            ComparePlan(p, path);
            if (QTest::currentTestFailed()) {
                return;
            }
        }
    }

    void withoutTheMarkNothingIsErased_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<ProgramState>("program");
        QTest::newRow("117") << int(kSendGroupBoot) << ProgramState::Boot;
        QTest::newRow("118") << int(kSendGroupLoader) << ProgramState::Loader;
    }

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
