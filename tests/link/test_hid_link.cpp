/*
 * Qt tests for HidLink running over a FakeHidPort that is driven by a Script, with a VirtualClock
 * installed as the global clock so that time-outs and retry gaps are measured without real
 * waiting. The tests change script_ after the link is built and expect the link to see those
 * changes, for example a device that goes away or reads that start to fail. They cover choosing an
 * instrument by its exact product string, converting wide product strings, the real hidapi port
 * with no device, reads that time out, get aborted or are fed through the event pump, and writes
 * that retry and search again.
 */
#include <QtTest>
#include <string>
#include <vector>

#include "base/clock.h"
#include "base/event_pump.h"
#include "link/hid_device_selection.h"
#include "link/hid_link.h"
#include "link/hidapi_port.h"
#include "support/fake_hid_port.h"

using namespace korvex;
using namespace korvex::test;

// These declarations are needed before QTest::addColumn and QFETCH can carry vectors as data
// columns.
Q_DECLARE_METATYPE(std::vector<std::string>)
Q_DECLARE_METATYPE(std::vector<std::size_t>)

class HidLinkTest : public QObject {
    Q_OBJECT

  private slots:
    // init runs before every test function, so each test gets a clock at time 0, an empty script
    // and a link that has found nothing yet. The script is reset before the link is built on it.
    void init() {
        clock_ = std::make_unique<VirtualClock>();
        SetClock(clock_.get());
        script_ = FakeHidPort::Script{};
        link_ = std::make_unique<HidLink>(std::make_unique<FakeHidPort>(script_));
    }

    void cleanup() {
        // The pump installed by readWaitKeepsEventsFlowing captures this test's members, so it is
        // removed here and cannot fire in later tests. The clock is unregistered because the next
        // init replaces clock_.
        SetEventPump({});
        SetClock(nullptr);
    }

    // Each row gives the product strings in enumeration order and the indices expected to match
    // kProductString exactly. In the first row only index 3 qualifies: a trailing blank, lower
    // case and a shorter prefix are all rejected. In the second row both instruments are returned,
    // in order 1 then 2.
    void instrumentIsChosenByExactProductString_data() {
        QTest::addColumn<std::vector<std::string>>("products");
        QTest::addColumn<std::vector<std::size_t>>("matches");
        QTest::newRow("trailing blank and lower case are not it")
            << std::vector<std::string>{"KORVEX-12 ", "korvex-12", "KORVEX-1", "KORVEX-12"}
            << std::vector<std::size_t>{3};
        QTest::newRow("two instruments: enumeration order")
            << std::vector<std::string>{"USB Mouse", "KORVEX-12", "KORVEX-12"}
            << std::vector<std::size_t>{1, 2};
        QTest::newRow("none") << std::vector<std::string>{"", "KORVEX-37"}
                              << std::vector<std::size_t>{};
    }
    void instrumentIsChosenByExactProductString() {
        QFETCH(std::vector<std::string>, products);
        QFETCH(std::vector<std::size_t>, matches);
        QCOMPARE(MatchingDevices(products, kProductString), matches);
    }

    // Null gives an empty string. U+00E9 fits in one byte and is kept as 0xE9, while U+20AC does
    // not and becomes '?'. An 80-character name is cut to kProductStringChars.
    void productStringConversion() {
        QCOMPARE(ProductStringText(L"KORVEX-12"), std::string("KORVEX-12"));
        QCOMPARE(ProductStringText(nullptr), std::string());
        QCOMPARE(ProductStringText(L"Caf\u00e9 \u20ac"), std::string("Caf\xe9 ?"));
        const std::wstring longName(80, L'K');
        QCOMPARE(ProductStringText(longName.c_str()), std::string(kProductStringChars, 'K'));
    }

    // Uses the real hidapi port. After a failed Open the port stays closed, Write fails, and Read
    // with a zero wait reports Failed.
    void hidapiPortWithoutTheDevice() {
        const auto port = MakeHidapiPort();
        QVERIFY(!port->Open("no such device \x7f"));
        QVERIFY(!port->IsOpen());
        QVERIFY(!port->Write(Report{}));
        Report report{};
        QCOMPARE(port->Read(report, 0), ReadStatus::Failed);
    }

    // ProductName is empty until a device is found, and a later failed search keeps the last name
    // found.
    void productNameKeepsTheLastFound() {
        QCOMPARE(link_->ProductName(), std::string());
        QVERIFY(link_->FindDevice());
        QCOMPARE(link_->ProductName(), std::string("KORVEX-12"));
        script_.deviceAttached = false;
        QVERIFY(!link_->FindDevice());
        QCOMPARE(link_->ProductName(), std::string("KORVEX-12"));
    }

    // Two ways a read can come back empty: a silent instrument uses the full 10000 ms of virtual
    // time, while a failing read returns at time 0.
    void unansweredReadClearsTheReport_data() {
        QTest::addColumn<bool>("readsFail");
        QTest::addColumn<qint64>("waitedMs");
        QTest::newRow("silent instrument: the whole 10 s") << false << qint64(10000);
        QTest::newRow("read failure: at once") << true << qint64(0);
    }
    void unansweredReadClearsTheReport() {
        QFETCH(bool, readsFail);
        QFETCH(qint64, waitedMs);
        QVERIFY(link_->FindDevice());
        script_.readsFail = readsFail;
        Report report;
        // Filling with 0xFF makes the later comparison with Report{} prove that the link zeroes
        // the report when the read fails.
        report.fill(0xFF);
        QVERIFY(!link_->HidReadReport(report));
        QCOMPARE(report, Report{});
        QCOMPARE(clock_->NowMs(), waitedMs);
    }

    // The answer is handed over by the event pump: it only arrives if the wait lets events
    // through while it waits.
    void readWaitKeepsEventsFlowing() {
        QVERIFY(link_->FindDevice());
        const Report answer = AnswerReport(1, "\x06*VEVERSION 1.07\r");
        // Once the clock reaches 30 ms the pump queues the answer, and only once because the input
        // must still be empty. The read can only see it if it calls the pump between its waits.
        SetEventPump([&] {
            if (clock_->NowMs() >= 30 && script_.input.empty()) {
                script_.input.push_back(answer);
            }
        });
        Report report{};
        QVERIFY(link_->HidReadReport(report));
        QCOMPARE(report, answer);
        // The answer is queued at 30 ms, so finishing under 100 ms shows the read picked it up
        // soon after, not at the end of the 10 s wait.
        QVERIFY(clock_->NowMs() < 100);
    }

    // Cancel pressed while the instrument is silent: the read ends within one slice.
    void abortCheckEndsAWaitingRead_data() {
        // The abort comes at the start, part way into a slice, or 10 ms before the 10000 ms
        // time-out.
        QTest::addColumn<int>("abortAtMs");
        QTest::newRow("at once") << 0;
        QTest::newRow("inside a slice") << 130;
        QTest::newRow("late in the wait") << 9990;
    }
    void abortCheckEndsAWaitingRead() {
        QFETCH(int, abortAtMs);
        QVERIFY(link_->FindDevice());
        // The check is polled while waiting. With abortAtMs 130 the read must end somewhere in
        // 130..150 ms according to the two bounds below.
        link_->SetAbortCheck([&] { return clock_->NowMs() >= abortAtMs; });
        Report report;
        report.fill(0xFF);
        QVERIFY(!link_->HidReadReport(report));
        QCOMPARE(report, Report{});
        QVERIFY(clock_->NowMs() >= abortAtMs);
        QVERIFY(clock_->NowMs() <= abortAtMs + 20);
        // Given up on request, unless the time-out came first.
        QCOMPARE(link_->ReadAborted(), clock_->NowMs() < 10000);
        // The next read waits its whole time again and is no longer taken as given up.
        link_->SetAbortCheck({});
        QVERIFY(!link_->HidReadReport(report));
        QVERIFY(!link_->ReadAborted());
    }

    void writesAreTriedFourTimesHalfASecondApart() {
        QVERIFY(link_->FindDevice());
        // Four failing writes use up every attempt. The attempts are 500 ms apart on the virtual
        // clock, and the port is reopened once in each of the three gaps. openCalls is counted
        // from before the write because FindDevice has already opened the port once.
        script_.failingWrites = 4;
        const int opensBefore = script_.openCalls;
        QVERIFY(!link_->HidWriteReport(Report{}));
        QCOMPARE(script_.writeTimesMs, (std::vector<std::int64_t>{0, 500, 1000, 1500}));
        QCOMPARE(script_.openCalls - opensBefore, 3);
    }

    void instrumentPluggedInAgainIsFound() {
        QVERIFY(link_->FindDevice());
        link_->CloseHid();  // unplugged: the next write fails and searches again
        // Two attempts but only one written report shows that a failed attempt records nothing in
        // script_.written.
        QVERIFY(link_->HidWriteReport(Report{}));
        QCOMPARE(script_.writeAttempts, 2);
        QCOMPARE(script_.written.size(), 1u);
    }

  private:
    // Members are destroyed in reverse order, so link_ and its port go before script_ and clock_.
    std::unique_ptr<VirtualClock> clock_;
    FakeHidPort::Script script_;
    std::unique_ptr<HidLink> link_;
};

QTEST_GUILESS_MAIN(HidLinkTest)
#include "test_hid_link.moc"
