/*
 * Checks which commands each of the simulated instrument's three programs, Boot, Loader and Main,
 * accepts, how restart commands move between them, and how Intel HEX records are checked and
 * written into its flash. Each test starts from a fresh SimulatedInstrument in a temporary
 * directory. Run switches program straight through StartProgram on its state, without a command,
 * so a test can begin in any program. Requests go through HandleReport as query or command
 * reports, and the tests read back the status byte, the program field, the loader record list and
 * flash sectors. Record builds records whose checksums match, unless a test writes a record out by
 * hand.
 */
#include <QTemporaryDir>
#include <QtTest>

#include "report_helpers.h"
#include "simulator/simulated_instrument.h"

using namespace korvex;
using namespace korvex::test;

// Lets ProgramState be a column type of the data-driven tests.
Q_DECLARE_METATYPE(korvex::ProgramState)

namespace {

// An Intel HEX record from its fields in hex, with its checksum worked out here.
QByteArray Record(const QByteArray& fields) {
    unsigned sum = 0;
    for (const char byte : QByteArray::fromHex(fields)) {
        sum += static_cast<unsigned char>(byte);
    }
    // Appends the two's complement of the byte sum, so all bytes of the record add up to 0 mod
    // 256: "00000001" sums to 1 and gets FF, as in kEndOfFile, and "0400000012345678" sums to 280
    // and gets E8. The outer % 256 turns a sum already divisible by 256 into "00" instead of
    // "100".
    return ":" + fields +
           QByteArray::number((256 - sum % 256) % 256, 16).rightJustified(2, '0').toUpper();
}

// A type 02 record setting the segment to 0x8000, used before the plan image below.
const QByteArray kPlanSegment = Record("020000028000");
const QByteArray kEndOfFile = ":00000001FF";

}  // namespace

// The three programs of the instrument, what each accepts, and the flash the loader writes.
class SimulatedProgramsTest : public QObject {
    Q_OBJECT

  private:
    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<SimulatedInstrument> device_;

    SimulatorState& State() { return device_->State(); }

    Report Answer(const QByteArray& text) {
        // A text starting "*?" goes out as a query, every other as a command; a dropped answer
        // becomes a zeroed report.
        const auto requestClass = text.startsWith("*?") ? kQueryRequest : kCommandRequest;
        return device_->HandleReport(BuildOutputReport(requestClass, text.toStdString()))
            .value_or(Report{});
    }
    int Status(const QByteArray& text) { return Answer(text)[kStatusByte]; }

    // Sets the program directly, with no restart command and no mark.
    void Run(ProgramState program) { StartProgram(State(), program); }

    // One four-byte data record, then the end-of-file record when complete; Boot must accept both.
    void SendLoader(bool complete) {
        QCOMPARE(Status("*HX" + Record("0400000012345678")), 1);
        if (complete) {
            QCOMPARE(Status("*HX" + kEndOfFile), 1);
        }
    }

  private slots:
    void init() {
        dir_ = std::make_unique<QTemporaryDir>();
        QVERIFY(dir_->isValid());
        device_ = std::make_unique<SimulatedInstrument>(dir_->path());
    }

    void eachProgramAcceptsItsCommands_data() {
        QTest::addColumn<ProgramState>("program");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("status");
        const auto boot = ProgramState::Boot;
        const auto loader = ProgramState::Loader;
        const auto main = ProgramState::Main;
        // A data record with its own checksum, for the Main rows.
        const QByteArray data = "*FL" + Record("04000000DEADBEEF");
        QTest::newRow("boot: loader record") << boot << "*HX" + kEndOfFile << 1;
        QTest::newRow("boot: run without loader") << boot << QByteArray("*RU") << 0;
        QTest::newRow("boot: erase") << boot << QByteArray("*FE0") << 0;
        QTest::newRow("boot: flash record") << boot << "*FL" + kPlanSegment << 0;
        QTest::newRow("boot: mark read") << boot << QByteArray("*?I2A80068001") << 0;
        QTest::newRow("boot: mark set") << boot << QByteArray("*Z5P213278941960854847409") << 0;
        QTest::newRow("boot: service access") << boot << QByteArray("*7258&") << 1;
        QTest::newRow("boot: plan count") << boot << QByteArray("*?GC00") << 0;
        QTest::newRow("loader: loader record") << loader << "*HX" + kEndOfFile << 0;
        QTest::newRow("loader: run") << loader << QByteArray("*RU") << 0;
        // Loader erases sectors 0 to 6 only; 7, -1 and a missing number are refused.
        QTest::newRow("loader: erase 0") << loader << QByteArray("*FE0") << 1;
        QTest::newRow("loader: erase 6") << loader << QByteArray("*FE6") << 1;
        QTest::newRow("loader: erase 7") << loader << QByteArray("*FE7") << 0;
        QTest::newRow("loader: erase -1") << loader << QByteArray("*FE-1") << 0;
        QTest::newRow("loader: erase, no sector") << loader << QByteArray("*FE") << 0;
        QTest::newRow("loader: segment record") << loader << "*FL" + kPlanSegment << 1;
        QTest::newRow("loader: mark read") << loader << QByteArray("*?I2A80068001") << 1;
        QTest::newRow("loader: mark clear")
            << loader << QByteArray("*B8R327379823089755642218") << 1;
        QTest::newRow("loader: plan count") << loader << QByteArray("*?GC00") << 0;
        QTest::newRow("main: erase") << main << QByteArray("*FE0") << 0;
        QTest::newRow("main: flash record") << main << data << 0;
        QTest::newRow("main: loader record") << main << "*HX" + kEndOfFile << 0;
        QTest::newRow("main: mark set") << main << QByteArray("*Z5P213278941960854847409") << 1;
        // One character more than the accepted mark write is refused.
        QTest::newRow("main: mark set, more")
            << main << QByteArray("*Z5P2132789419608548474090") << 0;
        QTest::newRow("main: upgrade mark") << main << QByteArray("*I2A800705030303030303030") << 1;
        QTest::newRow("main: mark write past the marks")
            << main << QByteArray("*I2A80076303030") << 0;
        QTest::newRow("main: identity write") << main << QByteArray("*I2A81FA04B") << 0;
        QTest::newRow("main: odd write") << main << QByteArray("*I2A800703") << 0;
        // Only Main answers plan queries; plan 09 lies past the two plans of the demo group.
        QTest::newRow("main: plan count") << main << QByteArray("*?GC00") << 1;
        QTest::newRow("main: plan 9 of 2") << main << QByteArray("*?GC0309") << 0;
        QTest::newRow("main: channel past the end") << main << QByteArray("*?GC0200FF") << 0;
    }

    void eachProgramAcceptsItsCommands() {
        QFETCH(ProgramState, program);
        QFETCH(QByteArray, text);
        QFETCH(int, status);
        Run(program);
        const Report answer = Answer(text);
        QCOMPARE(int(answer[kStatusByte]), status);
        // A refusal carries a NAK, an acceptance the ACK and the echo.
        QCOMPARE(answer[kAnswerTextByte], std::uint8_t(status == 1 ? 0x06 : 0x15));
    }

    void restartsLandInTheirProgram_data() {
        QTest::addColumn<ProgramState>("from");
        QTest::addColumn<QByteArray>("command");
        QTest::addColumn<QByteArray>("mark");  // a mark write before, or nothing
        QTest::addColumn<ProgramState>("to");
        const auto boot = ProgramState::Boot;
        const auto loader = ProgramState::Loader;
        const auto main = ProgramState::Main;
        const QByteArray none;
        const QByteArray planMark("*Z5P213278941960854847409");
        const QByteArray upgradeMark("*I2A800705030303030303030");
        QTest::newRow("boot from main") << main << QByteArray("*BO") << none << boot;
        QTest::newRow("boot from loader") << loader << QByteArray("*BO") << none << boot;
        QTest::newRow("main from loader") << loader << QByteArray("*IN1") << planMark << main;
        QTest::newRow("main from boot") << boot << QByteArray("*IN1") << none << main;
        // A reset lands in Main unless an upgrade mark is pending, which sends it to Boot; a plan
        // mark leaves it landing in Main.
        QTest::newRow("reset, no mark") << boot << QByteArray("*RS") << none << main;
        QTest::newRow("reset, plan transfer cancelled")
            << boot << QByteArray("*RS") << planMark << main;
        QTest::newRow("reset, upgrade cancelled")
            << loader << QByteArray("*RS") << upgradeMark << boot;
        QTest::newRow("reset of the main program") << main << QByteArray("*RS") << none << main;
    }

    void restartsLandInTheirProgram() {
        QFETCH(ProgramState, from);
        QFETCH(QByteArray, command);
        QFETCH(QByteArray, mark);
        QFETCH(ProgramState, to);
        // The mark is written while Main runs, which accepts both marks per the table above,
        // before switching to the starting program.
        Run(ProgramState::Main);
        if (!mark.isEmpty()) {
            QCOMPARE(Status(mark), 1);
        }
        Run(from);
        QCOMPARE(Status(command), 1);
        QCOMPARE(State().program, to);
    }

    void loaderRunsOnlyWhenComplete() {
        Run(ProgramState::Boot);
        SendLoader(false);
        // Without the end-of-file record the loader is incomplete: *RU is refused and Boot keeps
        // running.
        QCOMPARE(Status("*RU"), 0);
        QCOMPARE(State().program, ProgramState::Boot);
        QCOMPARE(Status("*HX" + kEndOfFile), 1);
        QCOMPARE(Status("*RU"), 1);
        QCOMPARE(State().program, ProgramState::Loader);
    }

    void restartLosesAHalfLoadedLoader() {
        Run(ProgramState::Boot);
        SendLoader(true);
        // *BO restarts Boot and loses the loader records, so *RU has nothing to run.
        QCOMPARE(Status("*BO"), 1);
        QCOMPARE(Status("*RU"), 0);
    }

    void badRecordsAreRefused_data() {
        QTest::addColumn<QByteArray>("record");
        // B5 is not the checksum of these bytes; Record would give E8.
        QTest::newRow("checksum") << QByteArray(":0400000012345678B5");
        QTest::newRow("count longer than the data") << Record("0500000012345678");
        QTest::newRow("count shorter than the data") << Record("0300000012345678");
        QTest::newRow("unknown type") << Record("00000006");
        // A segment record needs two data bytes.
        QTest::newRow("segment of one byte") << Record("0100000280");
        QTest::newRow("no colon") << Record("0400000012345678").mid(1);
        QTest::newRow("not hex") << QByteArray(":04000000123456XYB4");
        // An odd number of hex digits.
        QTest::newRow("odd digits") << QByteArray(":0400000012345678B");
    }

    void badRecordsAreRefused() {
        QFETCH(QByteArray, record);
        Run(ProgramState::Boot);
        QCOMPARE(Status("*HX" + record), 0);
        // A refused loader record must not be kept.
        QVERIFY(State().loaderRecords.empty());
        Run(ProgramState::Loader);
        QCOMPARE(Status("*FL" + kPlanSegment), 1);
        // Taken after a good segment record, so the refused record must leave flash exactly as it
        // was.
        const std::vector<std::uint8_t> before = State().flash.Bytes();
        QCOMPARE(Status("*FL" + record), 0);
        QVERIFY(State().flash.Bytes() == before);
    }

    void flashRecordsLandAtTheirSegment() {
        Run(ProgramState::Loader);
        QCOMPARE(Status("*FE1"), 1);
        // Segment 0x9000 then offset 0x1000: the four bytes land at offset 0x1000 of sector 1, and
        // the byte after them stays erased at 0xFF.
        QCOMPARE(Status("*FL" + Record("020000029000")), 1);
        QCOMPARE(Status("*FL" + Record("04100000A1B2C3D4")), 1);
        const auto sector = State().flash.Sector(1);
        QCOMPARE(sector[0x1000], std::uint8_t(0xA1));
        QCOMPARE(sector[0x1003], std::uint8_t(0xD4));
        QCOMPARE(sector[0x1004], std::uint8_t(0xFF));
        // Flash only takes data on erased bytes; outside it there is nothing to write.
        QCOMPARE(Status("*FL" + Record("04100000A1B2C3D4")), 0);
        QCOMPARE(Status("*FL" + Record("020000020000")), 1);
        QCOMPARE(Status("*FL" + Record("0100000055")), 0);
    }

    void eraseClearsOnlyItsSector() {
        Run(ProgramState::Loader);
        QVERIFY(State().flash.Sector(0)[0] != 0xFF);  // the demo group
        QCOMPARE(Status("*FE1"), 1);
        // Erasing sector 1 left sector 0 as it was.
        QVERIFY(State().flash.Sector(0)[0] != 0xFF);
        QCOMPARE(Status("*FE0"), 1);
        const auto sector = State().flash.Sector(0);
        QVERIFY(std::all_of(sector.begin(), sector.end(), [](auto b) { return b == 0xFF; }));
    }

    void cutShortImageHoldsNoPlans() {
        // The demo group answers a plan count of 02 before the flash is rewritten.
        QCOMPARE(AnswerText(Answer("*?GC00")), std::string("*GC02"));  // the demo group
        Run(ProgramState::Loader);
        QCOMPARE(Status("*FE0"), 1);
        QCOMPARE(Status("*FL" + kPlanSegment), 1);
        // The header of a one-plan image, and nothing after it.
        QCOMPARE(Status("*FL:1000000043414E414C49545A4143490000000100CC"), 1);
        // *IN1 starts Main, which now finds no plans in the rewritten flash.
        QCOMPARE(Status("*IN1"), 1);
        QCOMPARE(AnswerText(Answer("*?GC00")), std::string("*GC00"));
        QCOMPARE(Status("*?GC0300"), 0);
    }

    void planMarkIsReadBack() {
        // Read before setting, after setting and after clearing; clearing brings back the first
        // answer.
        QCOMPARE(AnswerText(Answer("*?I2A80068001")), std::string("*I230"));
        QCOMPARE(Status("*Z5P213278941960854847409"), 1);
        QCOMPARE(AnswerText(Answer("*?I2A80068008")), std::string("*I24330303030303030"));
        QCOMPARE(Status("*B8R327379823089755642218"), 1);
        QCOMPARE(AnswerText(Answer("*?I2A80068001")), std::string("*I230"));
    }

    void faultsApplyToTheNewCommands() {
        Run(ProgramState::Loader);
        // The forced status also covers the loader's erase, and reset() lets the real status
        // through again.
        device_->Faults().forcedStatus = 0;
        QCOMPARE(Status("*FE0"), 0);
        device_->Faults().forcedStatus.reset();
        device_->Faults().dropAnswers = 1;
        // With its answer dropped, HandleReport returns an empty optional.
        QVERIFY(!device_->HandleReport(Command("*IN1")));
        // Carried out all the same: only the answer was lost.
        QCOMPARE(State().program, ProgramState::Main);
    }
};

QTEST_GUILESS_MAIN(SimulatedProgramsTest)
#include "test_simulated_programs.moc"
