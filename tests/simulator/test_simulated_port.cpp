/*
 * Checks SimulatedPort, the open, write and read transport in front of a simulated instrument,
 * under the fault settings of its device. init installs a VirtualClock through SetClock before the
 * port is built, so timeouts and latency spend virtual milliseconds that the tests compare
 * exactly, and cleanup calls SetClock(nullptr) again. Each test opens the port on the exact
 * product name, writes a request and reads at most one queued answer, then checks it as hex or
 * text. Faults are set either directly on the device or through its state file on disk.
 */
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include "base/clock.h"
#include "report_helpers.h"
#include "simulator/simulated_port.h"
#include "simulator/state_store.h"

using namespace korvex;
using namespace korvex::test;

namespace {

// Hex dumps of the whole answers to *PW2 and *?VE, report number 0 first, as Hex prints them.
const QByteArray kPowerAnswer("00 00 00 01 06 2A 50 57 0D");
const QByteArray kVersionAnswer("00 00 00 01 06 2A 56 45 56 45 52 53 49 4F 4E 20 32 2E 31 35 0D");

}  // namespace

class SimulatedPortTest : public QObject {
    Q_OBJECT

  private:
    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<SimulatedPort> port_;
    VirtualClock clock_;  // waits take no real time

    // The faults belong to the device behind the port, so a change applies to the next write or
    // read without reopening.
    FaultSettings& Faults() { return port_->Device().Faults(); }

    // Writes the request and reads its answer, waiting at most `timeoutMs`.
    ReadStatus Exchange(const Report& request, Report& answer, int timeoutMs = 1000) {
        // A failed write queues nothing, so no read is tried and the caller sees Failed.
        if (!port_->Write(request)) {
            return ReadStatus::Failed;
        }
        return port_->Read(answer, timeoutMs);
    }

  private slots:
    void init() {
        SetClock(&clock_);
        dir_ = std::make_unique<QTemporaryDir>();
        QVERIFY(dir_->isValid());
        port_ = std::make_unique<SimulatedPort>(dir_->path());
        QVERIFY(port_->Open("KORVEX-12"));
    }

    void cleanup() { SetClock(nullptr); }

    void opensOnlyTheInstrumentsExactName_data() {
        QTest::addColumn<QByteArray>("product");
        QTest::addColumn<bool>("opens");
        QTest::newRow("exact") << QByteArray("KORVEX-12") << true;
        // Only an exact name opens; a failed Open also leaves IsOpen false although init had
        // opened the port.
        QTest::newRow("trailing blank") << QByteArray("KORVEX-12 ") << false;
        QTest::newRow("lower case") << QByteArray("korvex-12") << false;
        QTest::newRow("other model") << QByteArray("KORVEX-37") << false;
    }

    void opensOnlyTheInstrumentsExactName() {
        QFETCH(QByteArray, product);
        QFETCH(bool, opens);
        QCOMPARE(port_->Open(product.toStdString()), opens);
        QCOMPARE(port_->IsOpen(), opens);
    }

    void answerIsReadOnceWithReportNumberZero() {
        Report answer;
        // Filled with 0xEE first, so every byte of the compared dump must come from the read.
        answer.fill(0xEE);
        QCOMPARE(Exchange(Command("*PW2"), answer), ReadStatus::Received);
        QCOMPARE(Hex(answer), kPowerAnswer);
        // The first read consumes the answer; a second read with no wait times out.
        QCOMPARE(port_->Read(answer, 0), ReadStatus::TimedOut);
    }

    void readWithoutAnswerTimesOut() {
        Report answer{};
        const std::int64_t start = clock_.NowMs();
        QCOMPARE(port_->Read(answer, 10000), ReadStatus::TimedOut);
        // On the virtual clock the wait spends the whole timeout, exactly 10000 ms.
        QCOMPARE(clock_.NowMs() - start, std::int64_t(10000));
    }

    void latencyDelaysTheAnswerUntilItIsReady() {
        Faults().latencyMs = 50;
        Report answer{};
        const std::int64_t start = clock_.NowMs();
        QVERIFY(port_->Write(Command("*PW2")));
        // The reads of 0 and 49 ms use up 49 of the 50 ms; the long read then returns at 50, not
        // after its full 5000.
        QCOMPARE(port_->Read(answer, 0), ReadStatus::TimedOut);
        QCOMPARE(port_->Read(answer, 49), ReadStatus::TimedOut);
        QCOMPARE(port_->Read(answer, 5000), ReadStatus::Received);
        QCOMPARE(clock_.NowMs() - start, std::int64_t(50));  // not a moment longer
        QCOMPARE(Hex(answer), kPowerAnswer);
    }

    void droppedAnswerTimesOutAndTheNextIsItsOwn() {
        Faults().dropAnswers = 1;
        Report answer{};
        // A 20 ms timeout keeps the dropped read short; the next exchange gets the version answer,
        // not a late power answer.
        QCOMPARE(Exchange(Command("*PW2"), answer, 20), ReadStatus::TimedOut);
        QCOMPARE(Exchange(Query("*?VE"), answer), ReadStatus::Received);
        QCOMPARE(Hex(answer), kVersionAnswer);
        // dropAnswers goes down by one for each answer it drops.
        QCOMPARE(Faults().dropAnswers, 0);
    }

    void droppedAnswerStillCarriesTheCommandOut() {
        Faults().dropAnswers = 1;
        QVERIFY(port_->Write(Command("*DA01022027")));
        // The write still reaches the instrument, whose clock takes the date.
        QCOMPARE(port_->Device().State().clock.Now().date(), QDate(2027, 2, 1));
    }

    void forcedStatusReplacesOnlyTheStatus_data() {
        QTest::addColumn<int>("status");
        QTest::newRow("0") << 0;
        QTest::newRow("2") << 2;
    }

    void forcedStatusReplacesOnlyTheStatus() {
        QFETCH(int, status);
        Faults().forcedStatus = static_cast<std::uint8_t>(status);
        Report answer{};
        QCOMPARE(Exchange(Command("*PW2"), answer), ReadStatus::Received);
        // Byte 3 carries the status; the text after it stays *PW.
        QCOMPARE(answer[3], std::uint8_t(status));
        QCOMPARE(AnswerText(answer), std::string("*PW"));
    }

    void failedWritesCountDownLikeAPluggedBackCable() {
        Faults().failWrites = 2;
        // Each failed write uses up one of failWrites, so the third write goes through.
        QVERIFY(!port_->Write(Command("*DA01022027")));
        QVERIFY(!port_->Write(Command("*PW2")));
        Report answer{};
        QCOMPARE(port_->Read(answer, 0), ReadStatus::TimedOut);
        // The failed date never reached the instrument.
        QVERIFY(!port_->Device().State().clock.SetTo());
        QCOMPARE(Exchange(Command("*PW2"), answer), ReadStatus::Received);
        QCOMPARE(Hex(answer), kPowerAnswer);
    }

    void garbageAnswerIsFollowedByAProperOne() {
        Faults().garbageAnswers = 1;
        Report answer{};
        QCOMPARE(Exchange(Command("*PW2"), answer), ReadStatus::Received);
        // Even a garbage answer arrives as report number 0.
        QCOMPARE(answer[0], std::uint8_t(0));
        QVERIFY(Hex(answer) != kPowerAnswer);
        QCOMPARE(Exchange(Command("*PW2"), answer), ReadStatus::Received);
        QCOMPARE(Hex(answer), kPowerAnswer);
    }

    void detachedInstrumentCannotBeOpenedWrittenOrRead() {
        Report answer{};
        QVERIFY(port_->Write(Command("*PW2")));
        // The write before detaching queued an answer.
        Faults().attached = false;
        QCOMPARE(port_->Read(answer, 0), ReadStatus::Failed);
        QVERIFY(!port_->Write(Command("*PW2")));
        QVERIFY(!port_->Open("KORVEX-12"));
        Faults().attached = true;
        QVERIFY(port_->Open("KORVEX-12"));
        // What was queued went with the old connection.
        QCOMPARE(port_->Read(answer, 0), ReadStatus::TimedOut);
    }

    // A demo pulls the cable by editing the state file while the program runs.
    void faultsEditedInTheStateFileTakeEffect() {
        QVERIFY(port_->Write(Command("*PW2")));
        const QString path = StateFilePath(dir_->path());
        // The temporary QSettings is destroyed at the end of this statement, which writes the
        // value to the file before its time is changed.
        QSettings(path, QSettings::IniFormat).setValue("faults/attached", false);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        // Well past the instrument's own last save, whatever the file system's time resolution.
        QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(60),
                                 QFileDevice::FileModificationTime));
        file.close();
        // The very next write already honours the edited fault.
        QVERIFY(!port_->Write(Command("*PW2")));
        QVERIFY(!port_->Open("KORVEX-12"));
    }

    void closedPortFails() {
        port_->Close();
        Report answer{};
        QVERIFY(!port_->IsOpen());
        QVERIFY(!port_->Write(Command("*PW2")));
        QCOMPARE(port_->Read(answer, 0), ReadStatus::Failed);
    }
};

QTEST_GUILESS_MAIN(SimulatedPortTest)
#include "test_simulated_port.moc"
