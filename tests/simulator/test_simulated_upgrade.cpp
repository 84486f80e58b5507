#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "base/clock.h"
#include "base/show_error.h"
#include "link/commands.h"
#include "link/instrument.h"
#include "simulator/program_area.h"
#include "simulator/simulated_port.h"
#include "support/recording_display.h"

using namespace korvex;

Q_DECLARE_METATYPE(korvex::ProgramState)

namespace {

const QByteArray kProgramSegmentRecord = ":0200000290006C";
const std::string kClearMarks(SimulatorState::kMarkAreaBytes, SimulatorState::kClearMarkByte);
const std::string kUpgrading = std::string(16, '0') + "P0000000";

// The records of a demo file, without their line ends.
QList<QByteArray> Records(const QString& name) {
    QFile file(":/demo/" + name);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    QList<QByteArray> records;
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (!line.trimmed().isEmpty()) {
            records << line.trimmed();
        }
    }
    return records;
}

}  // namespace

// The upgrade's commands, sent raw through the program's command link, against the simulated
// instrument: the new program runs at the end, wherever the instrument started from, and an
// upgrade cut short is finished by the next one.
class SimulatedUpgradeTest : public QObject {
    Q_OBJECT

  private:
    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<Instrument> instrument_;
    SimulatedPort* port_ = nullptr;
    VirtualClock clock_;
    test::RecordingDisplay display_;  // the pulled cable's message

    SimulatorState& State() { return port_->Device().State(); }

    void Connect() {
        instrument_.reset();  // its port closes, keeping what it has not kept yet
        auto port = std::make_unique<SimulatedPort>(dir_->path());
        port_ = port.get();
        instrument_ = std::make_unique<Instrument>(std::move(port));
        QVERIFY(instrument_->Hid().FindDevice());
    }

    bool Send(std::string_view command) {
        return instrument_->Commands().SendCommand(command) == 1;
    }

    // The loader into the boot program, then "*RU": what an instrument found in its boot
    // program gets first.
    bool SendLoader() {
        for (const QByteArray& record : Records("loaderF.hex")) {
            if (!Send(("*HX" + record).toStdString())) {
                return false;
            }
        }
        return Send("*RU");
    }

    // The firmware records as the upgrade streams them: those before the program segment
    // only when the plans are to be deleted. `stopAfter` records sent, it stops there.
    bool StreamFirmware(const QString& name, bool deleteChannels, int stopAfter = -1) {
        bool sending = deleteChannels;
        int sent = 0;
        for (const QByteArray& record : Records(name)) {
            sending = sending || record == kProgramSegmentRecord;
            if (!sending) {
                continue;
            }
            if (sent++ == stopAfter || !Send(("*FL" + record).toStdString())) {
                return false;
            }
        }
        return true;
    }

    // The upgrade from its start to the end of the loader.
    bool UpgradeToTheLoader() {
        return Send(cmd::kServiceAccess) && Send(cmd::kSetUpgradeMark) &&
               Send(cmd::kRestartToBoot) && SendLoader();
    }

    bool EraseProgramSectors(bool deleteChannels) {
        const QList<int> sectors =
            deleteChannels ? QList<int>{0, 6, 5, 4, 3, 2, 1} : QList<int>{6, 5, 4, 3, 2, 1};
        for (const int sector : sectors) {
            if (!Send("*FE" + std::to_string(sector))) {
                return false;
            }
        }
        return true;
    }

    bool StartAndClearTheMarks() {
        return Send(cmd::kStartMainProgram) && Send(cmd::kServiceAccess) &&
               Send(cmd::kClearMarkA80060) && Send(cmd::kClearPlanMark) &&
               Send(cmd::kClearUpgradeMark);
    }

    // The whole upgrade as the program runs it from the main program or the loader; from the
    // boot program the loader goes first.
    bool Upgrade(const QString& name, bool deleteChannels) {
        if (State().program == ProgramState::Boot && !SendLoader()) {
            return false;
        }
        return UpgradeToTheLoader() && EraseProgramSectors(deleteChannels) &&
               StreamFirmware(name, deleteChannels) && StartAndClearTheMarks();
    }

    std::string Version() {
        const auto identity = instrument_->Identify().ConnectInstrument();
        return identity ? identity->mainVersion : std::string();
    }

    std::string PlanCount() {
        std::string answer;
        instrument_->Commands().QueryCommand("*?GC00", answer);
        return answer;
    }

  private slots:
    void init() {
        SetClock(&clock_);
        SetErrorDisplay(&display_);
        dir_ = std::make_unique<QTemporaryDir>();
        QVERIFY(dir_->isValid());
        Connect();
    }

    void cleanup() {
        instrument_.reset();
        SetErrorDisplay(nullptr);
        SetClock(nullptr);
    }

    void upgradeEndsWithTheNewVersion_data() {
        QTest::addColumn<ProgramState>("from");
        QTest::addColumn<QString>("file");
        QTest::addColumn<std::string>("version");
        QTest::newRow("main program")
            << ProgramState::Main << "216.kv12" << std::string("VERSION 2.16");
        QTest::newRow("loader") << ProgramState::Loader << "216.kv12"
                                << std::string("VERSION 2.16");
        QTest::newRow("boot program")
            << ProgramState::Boot << "216.kv12" << std::string("VERSION 2.16");
        QTest::newRow("same version again")
            << ProgramState::Main << "215.kv12" << std::string("VERSION 2.15");
    }

    void upgradeEndsWithTheNewVersion() {
        QFETCH(ProgramState, from);
        QFETCH(QString, file);
        QFETCH(std::string, version);
        QCOMPARE(Version(), std::string("VERSION 2.15"));  // the demo instrument's program
        StartProgram(State(), from);
        QVERIFY(Upgrade(file, false));
        QCOMPARE(State().program, ProgramState::Main);
        QCOMPARE(Version(), version);
        QCOMPARE(State().marks, kClearMarks);
    }

    void plansSurviveUnlessDeleted_data() {
        QTest::addColumn<bool>("deleteChannels");
        QTest::addColumn<std::string>("planCount");
        QTest::newRow("kept") << false << std::string("*GC02");
        QTest::newRow("deleted") << true << std::string("*GC00");
    }

    void plansSurviveUnlessDeleted() {
        QFETCH(bool, deleteChannels);
        QFETCH(std::string, planCount);
        QCOMPARE(PlanCount(), std::string("*GC02"));  // the demo group
        QVERIFY(Upgrade("216.kv12", deleteChannels));
        QCOMPARE(Version(), std::string("VERSION 2.16"));
        QCOMPARE(PlanCount(), planCount);
    }

    // Wherever an upgrade is cut, the instrument is found in its boot program or its loader
    // with the upgrade mark still set, and a second upgrade finishes the job.
    void cutUpgradeIsFinishedByTheNext_data() {
        QTest::addColumn<QString>("cut");
        QTest::addColumn<ProgramState>("leftIn");
        QTest::newRow("power lost while streaming") << "power" << ProgramState::Boot;
        QTest::newRow("cable pulled while streaming") << "cable" << ProgramState::Loader;
        QTest::newRow("reset while streaming") << "reset" << ProgramState::Boot;
    }

    void cutUpgradeIsFinishedByTheNext() {
        QFETCH(QString, cut);
        QFETCH(ProgramState, leftIn);
        QVERIFY(UpgradeToTheLoader() && EraseProgramSectors(false));
        QVERIFY(!StreamFirmware("216.kv12", false, 100));
        if (cut == "power") {
            port_->Device().SwitchOffAndOn();
        } else if (cut == "cable") {
            port_->Device().Faults().attached = false;
            QVERIFY(!Send(cmd::kQueryVersion));
            Connect();  // a new run finds what the last one left: the port closing kept it
        } else {
            QVERIFY(Send(cmd::kResetAfterCancel));
        }
        QCOMPARE(State().program, leftIn);
        QCOMPARE(State().marks, kUpgrading);

        QVERIFY(Upgrade("216.kv12", false));
        QCOMPARE(Version(), std::string("VERSION 2.16"));
        QCOMPARE(State().marks, kClearMarks);
        QCOMPARE(PlanCount(), std::string("*GC02"));
    }

    void versionIsReadFromTheProgramArea_data() {
        QTest::addColumn<QByteArray>("bytes");  // at the start of the program area
        QTest::addColumn<QString>("version");   // empty: no main program
        QTest::newRow("version text") << QByteArray("VERSION 2.16\0", 13) << "2.16";
        QTest::newRow("erased") << QByteArray() << "";
        QTest::newRow("keyword alone") << QByteArray("VERSION \0", 9) << "";
        QTest::newRow("no zero byte") << QByteArray("VERSION 2.16") << "";
        QTest::newRow("too long") << "VERSION " + QByteArray(24, '9') + '\0' << "";
        QTest::newRow("not printable") << QByteArray("VERSION 2\x01\0", 11) << "";
        QTest::newRow("other text") << QByteArray("BOOT 1.00\0", 10) << "";
    }

    void versionIsReadFromTheProgramArea() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, version);
        FlashMemory flash;
        QVERIFY(flash.Program(kProgramVersionAddress,
                              {reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                               static_cast<std::size_t>(bytes.size())}));
        const auto read = ProgramVersion(flash);
        QCOMPARE(QString::fromStdString(read.value_or("")), version);
        QCOMPARE(read.has_value(), !version.isEmpty());
    }

    // An erased program area is no program: whatever restarts it, the boot program stays.
    void erasedProgramAreaKeepsTheBootProgram_data() {
        QTest::addColumn<QByteArray>("restart");
        QTest::newRow("start the main program") << QByteArray("*IN1");
        QTest::newRow("reset") << QByteArray("*RS");
        QTest::newRow("power") << QByteArray();
    }

    void erasedProgramAreaKeepsTheBootProgram() {
        QFETCH(QByteArray, restart);
        StartProgram(State(), ProgramState::Loader);
        QVERIFY(Send("*FE1"));
        if (restart.isEmpty()) {
            port_->Device().SwitchOffAndOn();
        } else {
            QVERIFY(Send(restart.toStdString()));
        }
        QCOMPARE(State().program, ProgramState::Boot);
        std::string answer;
        QCOMPARE(instrument_->Commands().QueryCommand(cmd::kQueryVersion, answer), 0);
        QCOMPARE(answer, std::string("*VEBOOT 1.00"));
    }
};

QTEST_GUILESS_MAIN(SimulatedUpgradeTest)
#include "test_simulated_upgrade.moc"
