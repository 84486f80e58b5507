/*
 * Tests how the simulated instrument keeps its memory in a directory: a state file with sections
 * such as [instrument], [faults] and [clock], and a flash file of FlashMemory::kSize bytes. A
 * SimulatedInstrument on a new directory starts as the demo instrument and writes its files, and a
 * later one loads what was left. The tests check changes kept by SaveState, KeepUnsaved, closing
 * the port, a restart to boot, or the end of a burst of commands, and none written per command.
 * Bad files are set aside as ".bad" and senseless values fall back to defaults. Parsing of
 * --simulate and the default directory are checked as well.
 */
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include "report_helpers.h"
#include "simulator/demo_flash.h"
#include "simulator/simulated_instrument.h"
#include "simulator/simulated_port.h"
#include "simulator/simulation.h"
#include "simulator/state_store.h"
#include "support/file_bytes.h"

using namespace korvex;
using namespace korvex::test;

class SimulatorStoreTest : public QObject {
    Q_OBJECT

  private:
    // Made afresh in init, so every test starts from an empty directory.
    std::unique_ptr<QTemporaryDir> dir_;

    QString StatePath() const { return StateFilePath(dir_->path()); }

  private slots:
    // Test mode makes QStandardPaths answer with test locations, so DefaultSimulationDirectory
    // does not point into the user's real data.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void init() {
        dir_ = std::make_unique<QTemporaryDir>();
        QVERIFY(dir_->isValid());
    }

    // The missing parent directories are created. The new instrument answers as the demo main
    // program, and its state file already holds a [faults] section and program=main.
    void newDirectoryIsCreatedWithTheDemoInstrument() {
        const QString directory = dir_->filePath("a/b/simulator");
        SimulatedInstrument device(directory);
        QVERIFY(QFileInfo::exists(StateFilePath(directory)));
        QCOMPARE(AnswerText(*device.HandleReport(Query("*?VE"))), std::string("*VEVERSION 2.15"));
        const QByteArray file = ReadBytes(StateFilePath(directory));
        QVERIFY(file.contains("[faults]"));
        QVERIFY(file.contains("program=main"));
    }

    // The inner scope ends the first instrument before the second loads. The date and time come in
    // through commands, and the fields set directly are saved by SaveState. The serial number's
    // comma and space must come back whole.
    void memorySurvivesANewRun() {
        {
            SimulatedInstrument device(dir_->path());
            device.HandleReport(Command("*DA01022027"));
            device.HandleReport(Command("*TI090503"));
            device.State().program = ProgramState::Loader;
            device.State().serialNumber = "AB,CD 7";
            device.State().identityBlock = "KORVEX-120";
            QVERIFY(device.SaveState());
        }
        SimulatedInstrument device(dir_->path());
        const SimulatorState& state = device.State();
        QCOMPARE(state.program, ProgramState::Loader);
        QCOMPARE(state.serialNumber, std::string("AB,CD 7"));
        QCOMPARE(state.identityBlock, std::string("KORVEX-120"));
        // The restored clock runs on from the moment set, rather than starting over.
        QVERIFY(state.clock.SetTo());
        const QDateTime given = WallClock(QDate(2027, 2, 1), QTime(9, 5, 3));
        QVERIFY(state.clock.Now() >= given && state.clock.Now() < given.addSecs(60));
    }

    // Removing the state file right after construction shows when it is written again. Commands
    // alone write nothing; KeepUnsaved writes once, and a second call with nothing changed writes
    // nothing.
    void memoryIsKeptWhenTheBurstEnds() {
        SimulatedInstrument device(dir_->path());
        QVERIFY(QFile::remove(StatePath()));
        device.HandleReport(Query("*?VE"));
        device.HandleReport(Command("*PW2"));
        device.HandleReport(Command("*DA31022027"));  // refused
        device.HandleReport(Command("*TI120000"));
        QVERIFY(!QFileInfo::exists(StatePath()));  // not per command
        device.KeepUnsaved();
        QVERIFY(QFileInfo::exists(StatePath()));
        QVERIFY(QFile::remove(StatePath()));
        device.KeepUnsaved();  // nothing new to keep
        QVERIFY(!QFileInfo::exists(StatePath()));
    }

    // No SaveState is called here, yet after these commands a new instrument starts in the boot
    // program with the marks they set and no plans.
    void memorySurvivesARestartOfTheInstrument() {
        {
            SimulatedInstrument device(dir_->path());
            device.HandleReport(Command("*Z5P213278941960854847409"));
            device.HandleReport(Command("*BO"));
        }
        SimulatedInstrument device(dir_->path());
        QCOMPARE(device.State().program, ProgramState::Boot);
        QCOMPARE(device.State().marks.substr(8, 8), std::string("C0000000"));
        QCOMPARE(device.State().plans.size(), std::size_t(0));  // the boot program has none
    }

    // A copy opened meanwhile sees what a killed program would have left.
    void quietInstrumentKeepsItsChanges() {
        SimulatedInstrument device(dir_->path());
        StartProgram(device.State(), ProgramState::Loader);
        device.HandleReport(Command("*FE0"));
        device.HandleReport(Command("*FL:0200000280007C"));
        device.HandleReport(Command("*FL:1000000043414E414C49545A4143490000000100CC"));
        device.HandleReport(Command("*IN1"));
        // Each call loads a new instrument from the directory, so it shows what is on disk at that
        // moment.
        const auto kept = [this] { return SimulatedInstrument(dir_->path()).State(); };
        QVERIFY(kept().flash.Bytes() == DemoFlash().Bytes());  // not command by command
        // After the burst end is moved into the past, processEvents lets the instrument act on it.
        // The copy loaded afterwards then shows the main program and the flashed bytes.
        device.SetBurstEndMs(0);                               // the moment of quiet has passed
        QCoreApplication::processEvents();
        QCOMPARE(kept().program, ProgramState::Main);
        QCOMPARE(kept().flash.Sector(0)[14], std::uint8_t(1));  // the new header
        QCOMPARE(kept().flash.Sector(0)[16], std::uint8_t(0xFF));
    }

    // Closing the port keeps the loader program and the erased sector 0, whose first byte reads
    // 0xFF, without waiting for the burst to end.
    void closingThePortKeepsAnUnfinishedBurst() {
        SimulatedPort port(dir_->path());
        QVERIFY(port.Open("KORVEX-12"));
        StartProgram(port.Device().State(), ProgramState::Loader);
        port.Device().HandleReport(Command("*FE0"));
        port.Close();
        const SimulatorState kept = SimulatedInstrument(dir_->path()).State();
        QCOMPARE(kept.program, ProgramState::Loader);
        QCOMPARE(kept.flash.Sector(0)[0], std::uint8_t(0xFF));
    }

    // A flash file of the wrong size is renamed ".bad" with its contents kept. The demo flash is
    // used instead, giving two plans, and a new file of kSize bytes is written.
    void flashFileOfTheWrongSizeIsSetAside() {
        QVERIFY(WriteBytes(FlashFilePath(dir_->path()), "short"));
        SimulatedInstrument device(dir_->path());
        QCOMPARE(ReadBytes(FlashFilePath(dir_->path()) + ".bad"), QByteArray("short"));
        QCOMPARE(device.State().plans.size(), std::size_t(2));  // the demo group again
        QCOMPARE(QFileInfo(FlashFilePath(dir_->path())).size(), qint64(FlashMemory::kSize));
    }

    // A state file that cannot be read is set aside whole, so even its program=boot line is
    // ignored. The defaults give the main program, both now and for a later instrument.
    void unreadableStateFileIsSetAsideForDefaults() {
        const QByteArray broken("[instrument\nprogram=boot\n\x01\xff\n");
        QVERIFY(WriteBytes(StatePath(), broken));
        SimulatedInstrument device(dir_->path());
        QCOMPARE(device.State().program, ProgramState::Main);
        QCOMPARE(ReadBytes(StatePath() + ".bad"), broken);
        QCOMPARE(SimulatedInstrument(dir_->path()).State().program, ProgramState::Main);
    }

    // Each key is judged on its own. The unknown program name, the negative latency,
    // forcedStatus=7 and the non-numeric dropAnswers take their defaults. serialNumber and
    // failWrites=3 are kept, and keys left out, such as mainVersion and attached, keep their
    // defaults.
    void senselessValuesFallBackToTheirDefaults() {
        QVERIFY(
            WriteBytes(StatePath(),
                       "[instrument]\nprogram=banana\nserialNumber=AB,CD\n"
                       "[faults]\nlatencyMs=-5\nforcedStatus=7\ndropAnswers=x\nfailWrites=3\n"));
        SimulatedInstrument device(dir_->path());
        QCOMPARE(device.State().program, ProgramState::Main);
        QCOMPARE(device.State().serialNumber, std::string("AB,CD"));
        QCOMPARE(device.State().mainVersion, std::string("2.15"));
        QCOMPARE(device.Faults().latencyMs, 0);
        QVERIFY(!device.Faults().forcedStatus);
        QCOMPARE(device.Faults().dropAnswers, 0);
        QCOMPARE(device.Faults().failWrites, 3);
        QVERIFY(device.Faults().attached);
    }

    // The clock is restored only from a readable setTo and a numeric setAtMs that is not near
    // either end of the 64-bit range. Otherwise it stays unset, yet Now still gives a valid time.
    void senselessClockIsNotRestored_data() {
        QTest::addColumn<QByteArray>("clock");
        QTest::newRow("no date") << QByteArray("setTo=yesterday\nsetAtMs=12\n");
        QTest::newRow("moment not a number")
            << QByteArray("setTo=2027-02-01T09:05:03\nsetAtMs=soon\n");
        QTest::newRow("moment far in the past")
            << QByteArray("setTo=2027-02-01T09:05:03\nsetAtMs=-9223372036854775807\n");
        QTest::newRow("moment far ahead")
            << QByteArray("setTo=2027-02-01T09:05:03\nsetAtMs=9223372036854775807\n");
    }

    void senselessClockIsNotRestored() {
        QFETCH(QByteArray, clock);
        QVERIFY(WriteBytes(StatePath(), "[clock]\n" + clock));
        SimulatedInstrument device(dir_->path());
        QVERIFY(!device.State().clock.SetTo());
        QVERIFY(device.State().clock.Now().isValid());
    }

    // Faults written into the state file set up a demonstration, and SaveState writes them back
    // rather than replacing them with defaults.
    void faultsOfADemonstrationComeFromTheDirectory() {
        QVERIFY(WriteBytes(StatePath(),
                           "[faults]\nattached=false\nlatencyMs=250\ndropAnswers=2\n"
                           "garbageAnswers=1\nforcedStatus=2\n"));
        SimulatedInstrument device(dir_->path());
        QVERIFY(!device.Faults().attached);
        QCOMPARE(device.Faults().latencyMs, 250);
        QCOMPARE(device.Faults().dropAnswers, 2);
        QCOMPARE(device.Faults().garbageAnswers, 1);
        QCOMPARE(device.Faults().forcedStatus, std::optional<std::uint8_t>(2));
        // Saving the memory keeps the demonstration's faults.
        QVERIFY(device.SaveState());
        QCOMPARE(SimulatedInstrument(dir_->path()).Faults().latencyMs, 250);
    }

    // A path under a regular file cannot become a directory. SaveState fails, but the instrument
    // still holds the demo plans and answers commands.
    void directoryThatCannotBeCreatedStillGivesAnInstrument() {
        QVERIFY(WriteBytes(dir_->filePath("file"), "not a directory"));
        SimulatedInstrument device(dir_->filePath("file/simulator"));
        QVERIFY(!device.SaveState());
        QCOMPARE(device.State().plans.size(), std::size_t(2));  // the demo group all the same
        QCOMPARE(Hex(*device.HandleReport(Command("*DA01022027"))),
                 QByteArray("00 00 00 01 06 2A 44 41 0D"));
    }

    // Only --simulate exactly, alone or with "=" and a value, anywhere in the arguments, turns
    // simulation on. An empty value gives the default directory, and a relative one is resolved
    // against the current directory in native separators.
    void simulationOption_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("directory");  // "default", or empty for none
        const QString demo = QDir::toNativeSeparators(QDir::current().absoluteFilePath("demo"));
        const QString absolute = QDir::toNativeSeparators(QDir::rootPath() + "sim/dir");
        QTest::newRow("absent") << QStringList{"korvex12"} << QString();
        QTest::newRow("bare") << QStringList{"korvex12", "--simulate"} << "default";
        QTest::newRow("empty directory") << QStringList{"korvex12", "--simulate="} << "default";
        QTest::newRow("absolute directory")
            << QStringList{"korvex12", "--simulate=" + QDir::rootPath() + "sim/dir"} << absolute;
        QTest::newRow("relative directory") << QStringList{"korvex12", "--simulate=demo"} << demo;
        QTest::newRow("after other arguments")
            << QStringList{"korvex12", "-x", "--simulate"} << "default";
        QTest::newRow("similar option") << QStringList{"korvex12", "--simulated"} << QString();
        QTest::newRow("single dash") << QStringList{"korvex12", "-simulate"} << QString();
    }

    void simulationOption() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, directory);
        const auto found = SimulationDirectoryFromArguments(arguments);
        if (directory.isEmpty()) {
            QVERIFY(!found);
            return;
        }
        QVERIFY(found);
        QCOMPARE(*found, directory == "default" ? DefaultSimulationDirectory() : directory);
    }

    // With test mode on, writableLocation here gives the test location, the same base
    // DefaultSimulationDirectory must build on.
    void defaultDirectoryIsSharedByTheProgramAndTheTool() {
        const QString data = QDir::toNativeSeparators(
            QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
        QCOMPARE(DefaultSimulationDirectory(), data + QDir::separator() + "korvex12-simulator");
    }
};

QTEST_GUILESS_MAIN(SimulatorStoreTest)
#include "test_simulator_store.moc"
