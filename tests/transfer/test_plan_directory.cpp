/*
 * Checks the two directory queries against a scripted fake HID port: reading how many plans the
 * instrument holds, and turning a plan's stored name into a file name. Each test queues the
 * instrument's answers in script_ and calls ReadPlanCount or ReadPlanFileName through a
 * CommandLink over an HidLink. It then checks both the decoded result and the command text that
 * was written. A virtual clock and a recording error display are installed around the tests, and
 * init builds a fresh script, port and link for every test.
 */
#include <QtTest>
#include <memory>
#include <string>

#include "base/clock.h"
#include "base/error_table.h"
#include "base/show_error.h"
#include "link/command_link.h"
#include "support/fake_hid_port.h"
#include "support/recording_display.h"
#include "transfer/plan_directory.h"

using namespace korvex;
using namespace korvex::test;

class PlanDirectoryTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { SetClock(&clock_); }
    void cleanupTestCase() { SetClock(nullptr); }

    void init() {
        script_ = FakeHidPort::Script{};
        SetErrorDisplay(&display_);
        SetRestartHandler(nullptr);
        // The fake port is built from script_, and the tests later queue replies into script_ and
        // read script_.written, so each test starts from an empty script.
        hid_ = std::make_unique<HidLink>(std::make_unique<FakeHidPort>(script_));
        // FindDevice must succeed before a CommandLink is built over the HID link.
        QVERIFY(hid_->FindDevice());
        link_ = std::make_unique<CommandLink>(*hid_);
    }

    void cleanup() {
        // The command link is built over *hid_, so it is released before the HID link it refers
        // to.
        link_.reset();
        hid_.reset();
        SetErrorDisplay(nullptr);
    }

    void planCount_data() {
        // The count is the single character after "*GC0", read as one upper-case hexadecimal
        // digit: "0A" gives 10, while "0a", a non-digit, or an answer cut off after "*GC" gives 0.
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<int>("count");
        QTest::newRow("3") << QByteArray("*GC03") << 3;
        QTest::newRow("A") << QByteArray("*GC0A") << 10;
        QTest::newRow("F") << QByteArray("*GC0F") << 15;
        QTest::newRow("not a digit") << QByteArray("*GC0z") << 0;
        QTest::newRow("lower case") << QByteArray("*GC0a") << 0;
        QTest::newRow("too short") << QByteArray("*GC") << 0;
    }
    void planCount() {
        QFETCH(QByteArray, answer);
        QFETCH(int, count);
        Answer(answer);
        QCOMPARE(ReadPlanCount(*link_), count);
        // Every count query is written as "*?GC00", whatever the answer.
        QCOMPARE(CommandText(script_.written.at(0)), std::string("*?GC00"));
    }

    void planFileName_data() {
        // The expected names show the rules: bytes are read up to the first zero byte or blank, at
        // most 18 of them, lower-cased, path characters dropped and ".c12" added. When nothing is
        // left, the name falls back to "plan" and the plan index, as in "plan7.c12". A pair that
        // is not hexadecimal is taken as a zero byte and ends the name there.
        QTest::addColumn<int>("plan");
        QTest::addColumn<QByteArray>("pairs");
        QTest::addColumn<QString>("name");
        QTest::newRow("stored CH--") << 0 << QByteArray("43482D2D002020") << "ch--.c12";
        QTest::newRow("five letters") << 1 << QByteArray("41424344450020") << "abcde.c12";
        QTest::newRow("blank inside") << 0 << QByteArray("4142204344002020") << "ab.c12";
        QTest::newRow("bytes after the zero byte are not kept")
            << 0 << QByteArray("41420043442020") << "ab.c12";
        QTest::newRow("no blank within 18 bytes")
            << 0 << QByteArray("41").repeated(25) << QString(18, 'a') + ".c12";
        QTest::newRow("path characters dropped")
            << 0 << QByteArray("2E2E2F2E2E2F6574635C41005F2D2020") << "etca.c12";
        QTest::newRow("nothing left") << 7 << QByteArray("2E2E2F002020") << "plan7.c12";
        QTest::newRow("empty answer") << 2 << QByteArray() << "plan2.c12";
        QTest::newRow("not hexadecimal counts 0") << 0 << QByteArray("41zz422020") << "a.c12";
    }
    void planFileName() {
        QFETCH(int, plan);
        QFETCH(QByteArray, pairs);
        QFETCH(QString, name);
        Answer("*GC" + pairs);
        // fileName starts non-empty, so the comparison shows it is replaced and not appended to.
        std::string fileName = "unchanged";
        QVERIFY(ReadPlanFileName(*link_, plan, fileName).Ok());
        QCOMPARE(QString::fromStdString(fileName), name);
        // The name query is "*?GC030" followed by the plan index in decimal: plan 7 sends
        // "*?GC0307".
        QCOMPARE(CommandText(script_.written.at(0)), "*?GC030" + std::to_string(plan));
    }

    // Not sent, or sent to an instrument that never answers: no count and no name is read
    // out of nothing.
    void aQueryWithoutAnswerGives96_data() {
        QTest::addColumn<bool>("written");
        QTest::newRow("not written") << false;
        QTest::newRow("not answered") << true;
    }
    void aQueryWithoutAnswerGives96() {
        QFETCH(bool, written);
        if (written) {
            // One empty reply for each of the two queries below.
            script_.replies = {std::nullopt, std::nullopt};
        } else {
            // Writes fail instead, so neither query reaches the instrument.
            script_.failingWrites = 8;
        }
        QCOMPARE(ReadPlanCount(*link_), err::kCommunication);
        std::string fileName = "unchanged";
        QCOMPARE(ReadPlanFileName(*link_, 0, fileName).Code(), err::kCommunication);
        // On failure the name is left as it was.
        QCOMPARE(fileName, std::string("unchanged"));
    }

  private:
    // The instrument's next answer: status 1, ACK, the text, CR.
    void Answer(const QByteArray& text) {
        // Replies are taken in order, one for each query written.
        script_.replies.push_back(AnswerReport(1, "\x06" + text.toStdString() + "\r"));
    }

    VirtualClock clock_;
    FakeHidPort::Script script_;
    RecordingDisplay display_;
    std::unique_ptr<HidLink> hid_;
    std::unique_ptr<CommandLink> link_;
};

QTEST_GUILESS_MAIN(PlanDirectoryTest)
#include "test_plan_directory.moc"
