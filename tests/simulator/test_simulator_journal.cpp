/*
 * Tests the journal the simulated instrument keeps. Each exchange becomes one line: the request
 * text, a middle field, and the answer, separated by tabs and ended by a newline. JournalLine is
 * checked against the answers a SimulatedInstrument's HandleReport gives. The journal is also
 * checked through PortFromArguments with --simulate over two runs, through a plain SimulatedPort
 * that keeps none, and when a full journal file is replaced.
 */
#include <QTemporaryDir>
#include <QtTest>

#include "link/hid_port.h"
#include "report_helpers.h"
#include "simulator/simulated_instrument.h"
#include "simulator/simulated_port.h"
#include "simulator/simulation.h"
#include "support/file_bytes.h"

using namespace korvex;
using namespace korvex::test;

// The journal of the simulated instrument: one line per exchange, as `--simulate` keeps it.
class SimulatorJournalTest : public QObject {
    Q_OBJECT

  private:
    // Made afresh in init, so every test starts with no journal or state files.
    std::unique_ptr<QTemporaryDir> dir_;

    // The journal's expected place in the simulation directory; a replaced journal is expected
    // under this name plus ".1".
    QString JournalPath() const { return dir_->filePath("journal.log"); }

  private slots:
    void init() {
        dir_ = std::make_unique<QTemporaryDir>();
        QVERIFY(dir_->isValid());
    }

    // Each row gives the request class as an int, the request text, and the exact journal line
    // expected for it.
    void lineOfEachExchange_data() {
        QTest::addColumn<int>("requestClass");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("line");
        QTest::newRow("query") << int(kQueryRequest) << QByteArray("*?VE")
                               << QByteArray("*?VE\t1\t*VEVERSION 2.15\n");
        QTest::newRow("command") << int(kCommandRequest) << QByteArray("*PW2")
                                 << QByteArray("*PW2\t1\t\n");
        QTest::newRow("refused") << int(kQueryRequest) << QByteArray("*?GC0309")
                                 << QByteArray("*?GC0309\t0\t\n");
        // This request carries no text, so its line begins with a tab, and its middle field reads
        // 49 rather than 1 or 0.
        QTest::newRow("interface version")
            << int(kInterfaceVersionRequest) << QByteArray() << QByteArray("\t49\t1.02\n");
        // The answer holds a tab, a backslash and byte 0x01. The line shows them as \t, a doubled
        // backslash and \x01, so none of them can split the line.
        QTest::newRow("characters that would break the line")
            << int(kQueryRequest) << QByteArray("*?MH")
            << QByteArray("*?MH\t1\t*MHA\\tB\\\\\\x01\n");
        // A CR inside the request text is written as \r.
        QTest::newRow("a command with a CR of its own")
            << int(kQueryRequest) << QByteArray("*?GL000600\r")
            << QByteArray("*?GL000600\\r\t1\t*GL78007800C201010000 \n");
    }

    void lineOfEachExchange() {
        QFETCH(int, requestClass);
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, line);
        // A new instrument for each row; JournalLine gets the request and whatever HandleReport
        // returns for it.
        SimulatedInstrument device(dir_->path());
        // The "*?MH" row expects this text in its answer.
        device.State().modelAnswer = "A\tB\\\x01";
        const Report request =
            BuildOutputReport(static_cast<RequestClass>(requestClass), text.toStdString());
        QCOMPARE(QByteArray::fromStdString(JournalLine(request, device.HandleReport(request))),
                 line);
    }

    // With no answer at all, both the middle and answer fields stay empty. This keeps a lost
    // answer apart from a refusal, which shows 0.
    void lostAnswerHasNoStatus() {
        const Report request = Query("*?VE");
        QCOMPARE(JournalLine(request, std::nullopt), std::string("*?VE\t\t\n"));
    }

    // The program and the tool with --simulate=DIR keep it in DIR, run after run.
    void simulateOptionKeepsTheJournal() {
        // Both runs use the same directory, and the expected file holds two lines, so the second
        // run appends to the journal rather than starting it over.
        for (int run = 0; run < 2; ++run) {
            auto port = PortFromArguments({"korvex12", "--simulate=" + dir_->path()});
            QVERIFY(port->Open("KORVEX-12"));
            QVERIFY(port->Write(Command("*PW2")));
        }
        QCOMPARE(ReadBytes(JournalPath()), QByteArray("*PW2\t1\t\n*PW2\t1\t\n"));
    }

    // A SimulatedPort built directly, without the option, writes no journal file.
    void noJournalUnlessAsked() {
        SimulatedPort port(dir_->path());
        QVERIFY(port.Open("KORVEX-12"));
        QVERIFY(port.Write(Command("*PW2")));
        QVERIFY(!QFile::exists(JournalPath()));
    }

    // A journal already at kMaxBytes is moved to ".1", replacing the older ".1", and the new
    // exchange starts a fresh file. KeepJournal turns the journal on for an instrument built
    // directly.
    void fullJournalStartsANewFile() {
        const QByteArray full(Journal::kMaxBytes, 'x');
        QVERIFY(WriteBytes(JournalPath() + ".1", "older"));
        QVERIFY(WriteBytes(JournalPath(), full));
        SimulatedInstrument device(dir_->path());
        device.KeepJournal();
        device.HandleReport(Command("*PW2"));
        QCOMPARE(ReadBytes(JournalPath()), QByteArray("*PW2\t1\t\n"));
        QCOMPARE(ReadBytes(JournalPath() + ".1"), full);
    }
};

QTEST_GUILESS_MAIN(SimulatorJournalTest)
#include "test_simulator_journal.moc"
