/*
 * Drives SimulatedInstrument with output reports and checks its answer reports, byte for byte or
 * by the answer text. Each test gets a new instrument backed by a new temporary folder.
 * Table-driven tests cover the main program's answers and refusals, and which commands each
 * program state accepts. Other tests check that reports that are not requests are refused, that
 * long values are cut so the CR fits, and how the date and time commands set the instrument clock.
 */
#include <QTemporaryDir>
#include <QtTest>

#include "report_helpers.h"
#include "simulator/simulated_instrument.h"

using namespace korvex;
using namespace korvex::test;

// Registers the type so ProgramState can be used as a QTest data column.
Q_DECLARE_METATYPE(korvex::ProgramState)

class SimulatedInstrumentTest : public QObject {
    Q_OBJECT

  private:
    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<SimulatedInstrument> device_;

    // A missing answer becomes an all-zero report. Its hex text is empty, so the comparison fails
    // instead of reading an empty optional.
    Report Answer(const Report& request) {
        const auto answer = device_->HandleReport(request);
        return answer.value_or(Report{});
    }

  private slots:
    void init() {
        dir_ = std::make_unique<QTemporaryDir>();
        QVERIFY(dir_->isValid());
        // The instrument is given the test's temporary folder. A new one per test keeps state,
        // such as a changed program or clock, from carrying over.
        device_ = std::make_unique<SimulatedInstrument>(dir_->path());
    }

    void answersOfTheMainProgram_data() {
        QTest::addColumn<int>("requestClass");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("answer");
        // Status 01, ACK 06, "*", echo, value, CR 0D: the version text from byte 8 on.
        QTest::newRow("version") << int(kQueryRequest) << QByteArray("*?VE")
                                 << QByteArray(
                                        "00 00 00 01 06 2A 56 45 56 45 52 53 49 4F 4E "
                                        "20 32 2E 31 35 0D");
        QTest::newRow("serial number")
            << int(kQueryRequest) << QByteArray("*?NS")
            << QByteArray("00 00 00 01 06 2A 4E 53 31 32 2D 30 30 34 37 31 31 0D");
        // "MHKORVEX-12/COFDM" from byte 6.
        QTest::newRow("model") << int(kQueryRequest) << QByteArray("*?MH")
                               << QByteArray(
                                      "00 00 00 01 06 2A 4D 48 4B 4F 52 56 45 58 2D 31 "
                                      "32 2F 43 4F 46 44 4D 0D");
        // "*I2" then "4B4F525645582D313200": KORVEX-12 and its ending zero as hex pairs.
        QTest::newRow("identity block")
            << int(kQueryRequest) << QByteArray("*?I2A81FA0020")
            << QByteArray(
                   "00 00 00 01 06 2A 49 32 34 42 34 46 35 32 35 36 34 35 35 38 32 44 "
                   "33 31 33 32 30 30 0D");
        QTest::newRow("identity block, part")
            << int(kQueryRequest) << QByteArray("*?I2A81FA7003")
            << QByteArray("00 00 00 01 06 2A 49 32 33 31 33 32 30 30 0D");
        // The status byte is the first character of "1.02"; no ACK, no CR.
        QTest::newRow("interface version")
            << int(kInterfaceVersionRequest) << QByteArray() << QByteArray("00 00 00 31 2E 30 32");
        QTest::newRow("power") << int(kCommandRequest) << QByteArray("*PW2")
                               << QByteArray("00 00 00 01 06 2A 50 57 0D");
        QTest::newRow("date") << int(kCommandRequest) << QByteArray("*DA01022027")
                              << QByteArray("00 00 00 01 06 2A 44 41 0D");
        QTest::newRow("time") << int(kCommandRequest) << QByteArray("*TI090503")
                              << QByteArray("00 00 00 01 06 2A 54 49 0D");
        // Refusals: status 0 and a NAK.
        QTest::newRow("unknown command")
            << int(kCommandRequest) << QByteArray("*XY1") << QByteArray("00 00 00 00 15 0D");
        // Class 21 is not one of the request classes, so even a known command text is refused.
        QTest::newRow("unknown class")
            << 21 << QByteArray("*?VE") << QByteArray("00 00 00 00 15 0D");
        QTest::newRow("no memory there")
            << int(kQueryRequest) << QByteArray("*?I2A00000001") << QByteArray("00 00 00 00 15 0D");
        // A 'G' among the address digits is not hex.
        QTest::newRow("address not hex")
            << int(kQueryRequest) << QByteArray("*?I2A81FG0020") << QByteArray("00 00 00 00 15 0D");
        QTest::newRow("address too short")
            << int(kQueryRequest) << QByteArray("*?I2A81FA") << QByteArray("00 00 00 00 15 0D");
        // 31 February is not a valid date, so the command is refused even though it has the full
        // length.
        QTest::newRow("31 February")
            << int(kCommandRequest) << QByteArray("*DA31022027") << QByteArray("00 00 00 00 15 0D");
        QTest::newRow("date too short")
            << int(kCommandRequest) << QByteArray("*DA0102202") << QByteArray("00 00 00 00 15 0D");
        QTest::newRow("hour 25") << int(kCommandRequest) << QByteArray("*TI250000")
                                 << QByteArray("00 00 00 00 15 0D");
        // The letter O stands where a zero digit belongs.
        QTest::newRow("letter in time")
            << int(kCommandRequest) << QByteArray("*TI09O503") << QByteArray("00 00 00 00 15 0D");
    }

    void answersOfTheMainProgram() {
        QFETCH(int, requestClass);
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, answer);
        const Report request =
            BuildOutputReport(static_cast<RequestClass>(requestClass), text.toStdString());
        QCOMPARE(Hex(Answer(request)), answer);
    }

    void reportThatIsNoRequestIsRefused() {
        Report noMarker = Query("*?VE");
        // With byte 1 cleared, the report no longer carries the marker that the second report sets
        // to 3, so it is refused.
        noMarker[1] = 0;
        QCOMPARE(Hex(Answer(noMarker)), QByteArray("00 00 00 00 15 0D"));
        Report noCarriageReturn{};
        // Every text byte is 'A', so there is no CR anywhere. The report is refused even though
        // its marker and class are right.
        noCarriageReturn.fill('A');
        noCarriageReturn[1] = 3;
        noCarriageReturn[2] = kQueryRequest;
        QCOMPARE(Hex(Answer(noCarriageReturn)), QByteArray("00 00 00 00 15 0D"));
    }

    void longValueIsCutSoTheCarriageReturnFits() {
        device_->State().serialNumber = std::string(70, 'x');
        const Report answer = Answer(Query("*?NS"));
        // The text starts at byte 5, so "*NS" plus 56 of the 70 x's fill bytes 5 to 63, and the CR
        // lands at byte 64.
        QCOMPARE(answer[64], std::uint8_t('\r'));
        QCOMPARE(AnswerText(answer), "*NS" + std::string(56, 'x'));
    }

    void eachProgramKnowsItsCommands_data() {
        QTest::addColumn<ProgramState>("program");
        QTest::addColumn<QByteArray>("text");
        // The text between the ACK and the CR, as AnswerText extracts it.
        QTest::addColumn<QByteArray>("answerText");  // empty: refused
        const auto boot = ProgramState::Boot;
        const auto loader = ProgramState::Loader;
        const auto main = ProgramState::Main;
        QTest::newRow("boot: version") << boot << QByteArray("*?VE") << QByteArray("*VEBOOT 1.00");
        QTest::newRow("boot: serial") << boot << QByteArray("*?NS") << QByteArray("*NS12-004711");
        QTest::newRow("boot: identity") << boot << QByteArray("*?I2A81FA0020") << QByteArray();
        QTest::newRow("boot: power") << boot << QByteArray("*PW2") << QByteArray();
        QTest::newRow("boot: date") << boot << QByteArray("*DA01022027") << QByteArray();
        QTest::newRow("loader: version")
            << loader << QByteArray("*?VE") << QByteArray("*VELOADER 1.01");
        QTest::newRow("loader: identity")
            << loader << QByteArray("*?I2A81FA0020") << QByteArray("*I24B4F525645582D313200");
        QTest::newRow("loader: power") << loader << QByteArray("*PW2") << QByteArray();
        QTest::newRow("loader: time") << loader << QByteArray("*TI090503") << QByteArray();
        QTest::newRow("main: version")
            << main << QByteArray("*?VE") << QByteArray("*VEVERSION 2.15");
        QTest::newRow("main: model")
            << main << QByteArray("*?MH") << QByteArray("*MHKORVEX-12/COFDM");
    }

    void eachProgramKnowsItsCommands() {
        QFETCH(ProgramState, program);
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, answerText);
        // The program state is set directly. The request class is chosen from the "*?" prefix, so
        // queries and commands share one table.
        device_->State().program = program;
        const Report answer = Answer(BuildOutputReport(
            text.startsWith("*?") ? kQueryRequest : kCommandRequest, text.toStdString()));
        if (answerText.isEmpty()) {
            QCOMPARE(Hex(answer), QByteArray("00 00 00 00 15 0D"));
        } else {
            // An accepted answer has status 1 in byte 3.
            QCOMPARE(answer[3], std::uint8_t(1));
            QCOMPARE(AnswerText(answer), answerText.toStdString());
        }
    }

    void interfaceVersionIsAnsweredInEveryProgram() {
        // The main program is covered by the table, so only the boot and loader states are checked
        // here.
        for (const auto program : {ProgramState::Boot, ProgramState::Loader}) {
            device_->State().program = program;
            QCOMPARE(Hex(Answer(BuildOutputReport(kInterfaceVersionRequest, ""))),
                     QByteArray("00 00 00 31 2E 30 32"));
        }
    }

    void clockKeepsWhatItWasGiven() {
        Answer(Command("*DA01022027"));
        Answer(Command("*TI090503"));
        // The date and time commands set the clock to 1 February 2027, 09:05:03. The clock keeps
        // running, so a minute of slack is allowed.
        const QDateTime given = WallClock(QDate(2027, 2, 1), QTime(9, 5, 3));
        const QDateTime now = device_->State().clock.Now();
        QVERIFY2(now >= given && now < given.addSecs(60), qPrintable(now.toString()));
    }

    void clockRunsOnFromTheMomentItWasSet() {
        const QDateTime given = WallClock(QDate(2026, 12, 7), QTime(3, 15, 0));
        const qint64 anHourAgo = QDateTime::currentMSecsSinceEpoch() - 3600 * 1000;
        // The clock is restored as set to 03:15 an hour ago, so it must now read at least 04:15.
        // Another minute is allowed for the test's own run time.
        device_->State().clock.Restore(given, anHourAgo);
        const QDateTime now = device_->State().clock.Now();
        QVERIFY2(now >= given.addSecs(3600) && now < given.addSecs(3660),
                 qPrintable(now.toString()));
        // A new date keeps the running time of day.
        Answer(Command("*DA24122026"));
        QCOMPARE(device_->State().clock.Now().date(), QDate(2026, 12, 24));
        // The date changed, but the time of day kept running from 04:15.
        QVERIFY(device_->State().clock.Now().time() >= QTime(4, 15, 0));
    }

    void refusedClockCommandLeavesTheClockAlone() {
        Answer(Command("*DA30022027"));
        Answer(Command("*TI126000"));
        // 30 February and minute 60 are both refused, so SetTo() still reports false.
        QVERIFY(!device_->State().clock.SetTo());
    }
};

QTEST_GUILESS_MAIN(SimulatedInstrumentTest)
#include "test_simulated_instrument.moc"
