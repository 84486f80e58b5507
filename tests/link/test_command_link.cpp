/*
 * Tests CommandLink and the trace log files over a FakeHidPort driven by a Script. Reports queued
 * in replies answer the writes, input holds reports already waiting, and written records every
 * output report. failingWrites, readsFail and deviceAttached simulate faults, and openCalls and
 * writeAttempts count activity. init installs a fresh virtual clock and a RecordingDisplay as
 * global hooks, clears the restart handler and opens the HID link before the CommandLink is built
 * on it; cleanup resets all three hooks. The cases cover report framing, answer decoding, result
 * codes, which error texts reach the display, retries after failed writes, held messages, clock
 * commands and trace files.
 */
#include <QTemporaryDir>
#include <QtTest>
#include <string>

#include "base/clock.h"
#include "base/settings.h"
#include "link/command_link.h"
#include "link/link_trace.h"
#include "support/fake_hid_port.h"
#include "support/file_bytes.h"
#include "support/recording_display.h"

using namespace korvex;
using namespace korvex::test;

namespace {

// The explicit size copies every byte of the string, including any embedded NUL.
QByteArray Bytes(const std::string& text) {
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

class CommandLinkTest : public QObject {
    Q_OBJECT

  private slots:
    void init() {
        clock_ = std::make_unique<VirtualClock>();
        SetClock(clock_.get());
        // The fake port works on script_, which the tests fill and inspect after the link exists,
        // so it is reset before the port is built.
        script_ = FakeHidPort::Script{};
        display_.Clear();
        SetErrorDisplay(&display_);
        SetRestartHandler(nullptr);
        hid_ = std::make_unique<HidLink>(std::make_unique<FakeHidPort>(script_));
        // Each test starts connected; the cases that need an absent device close it themselves.
        QVERIFY(hid_->FindDevice());
        link_ = std::make_unique<CommandLink>(*hid_);
    }

    void cleanup() {
        link_.reset();
        hid_.reset();
        // display_ and clock_ belong to this object, so the global hooks are cleared before they
        // go away or are replaced.
        SetErrorDisplay(nullptr);
        SetRestartHandler(nullptr);
        SetClock(nullptr);
    }

    void outputReportFraming_data() {
        QTest::addColumn<int>("requestClass");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("expected");
        // Byte 2 carries the request class, followed by the text and a closing CR; the interface
        // version request has no text and is just the header and CR.
        QTest::newRow("query") << int(kQueryRequest) << QByteArray("*?VE")
                               << QByteArray("00 03 19 2A 3F 56 45 0D");
        QTest::newRow("command") << int(kCommandRequest) << QByteArray("*PW2")
                                 << QByteArray("00 03 16 2A 50 57 32 0D");
        QTest::newRow("interface version")
            << int(kInterfaceVersionRequest) << QByteArray() << QByteArray("00 03 14 0D");
    }
    void outputReportFraming() {
        QFETCH(int, requestClass);
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, expected);
        const Report report =
            BuildOutputReport(static_cast<RequestClass>(requestClass), text.toStdString());
        QCOMPARE(report, HexReport(expected.toStdString()));
    }

    void longestCommandEndsWithCrInLastByte_data() {
        QTest::addColumn<int>("length");
        // The text starts at byte 3, so 61 characters fill bytes 3 to 63 and put the CR in byte
        // 64. Seventy characters are cut to the same 61.
        QTest::newRow("61 characters") << 61;
        QTest::newRow("70 characters are cut to 61") << 70;
    }
    void longestCommandEndsWithCrInLastByte() {
        QFETCH(int, length);
        std::string text(static_cast<std::size_t>(length), 'A');
        text.front() = '*';
        const Report report = BuildOutputReport(kCommandRequest, text);
        QCOMPARE(report[64], std::uint8_t('\r'));
        QCOMPARE(CommandText(report), text.substr(0, 61));
    }

    // Every answer goes through QueryCommand as the instrument would send it.
    void queryAnswerDecoding_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<int>("result");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("unableToOpenShown");
        // Traced through the rows, the first answer byte is always dropped. If an ACK is then
        // present, the result is 0 and the text ends before the first CR. Without one, the result
        // is 1 and the rest stays whole, e.g. "*VE 1.07\r" becomes "VE 1.07\r". A status other
        // than 1 shows the Unable To Open text but still returns the text.
        QTest::newRow("normal") << 1 << QByteArray("\x06*VEVERSION 1.07\r") << 0
                                << QByteArray("*VEVERSION 1.07") << false;
        QTest::newRow("no ACK keeps the CR")
            << 1 << QByteArray("*VE 1.07\r") << 1 << QByteArray("VE 1.07\r") << false;
        QTest::newRow("ACK without CR")
            << 1 << QByteArray("\x06*NS123") << 0 << QByteArray("*NS123") << false;
        QTest::newRow("ACK inside the text")
            << 1 << QByteArray("x\x06*GC3\rjunk") << 0 << QByteArray("\x06*GC3") << false;
        QTest::newRow("status 2 still yields the text")
            << 2 << QByteArray("\x06*NS777\r") << 0 << QByteArray("*NS777") << true;
        QTest::newRow("status 0 still yields the text")
            << 0 << QByteArray("\x06*NS777\r") << 0 << QByteArray("*NS777") << true;
        QTest::newRow("answer fills the report")
            << 1 << QByteArray(61, 'Z') << 1 << QByteArray(60, 'Z') << false;
    }
    void queryAnswerDecoding() {
        QFETCH(int, status);
        QFETCH(QByteArray, answer);
        QFETCH(int, result);
        QFETCH(QByteArray, text);
        QFETCH(bool, unableToOpenShown);
        script_.replies.push_back(
            AnswerReport(static_cast<std::uint8_t>(status), answer.toStdString()));
        // "stale" proves that the answer overwrites whatever the caller passed in.
        std::string received = "stale";
        QCOMPARE(link_->QueryCommand("*?NS", received), result);
        QCOMPARE(Bytes(received), text);
        QCOMPARE(display_.shown.size(), unableToOpenShown ? 1u : 0u);
        if (unableToOpenShown) {
            QCOMPARE(display_.shown.front(), kUnableToOpenText);
        }
        // A query is a single output report tagged with the query class.
        QCOMPARE(script_.written.size(), 1u);
        QCOMPARE(script_.written.front()[2], std::uint8_t(kQueryRequest));
    }

    void sendCommandReturnsStatusWithoutMessage() {
        script_.replies.push_back(AnswerReport(0, "\x06*PW\r"));
        script_.replies.push_back(AnswerReport(7, "\x06*PW\r"));
        // SendCommand hands back the answer's status as it is, even 0 or 7, and shows nothing.
        QCOMPARE(link_->SendCommand("*PW2"), 0);
        QCOMPARE(link_->SendCommand("*PW2"), 7);
        QVERIFY(display_.shown.empty());
        QCOMPARE(CommandText(script_.written[0]), std::string("*PW2"));
        QCOMPARE(script_.written[0][2], std::uint8_t(kCommandRequest));
    }

    // Streamed records must not pass for delivered when the instrument never answered.
    void sendRequiringAnswer_data() {
        QTest::addColumn<bool>("answered");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("result");
        // With no reply queued the instrument stays silent and the result is -1. Status 0 still
        // counts as an answer, so only silence gives -1.
        QTest::newRow("silent instrument") << false << 0 << -1;
        QTest::newRow("status 0 is an answer") << true << 0 << 0;
        QTest::newRow("status 1") << true << 1 << 1;
    }
    void sendRequiringAnswer() {
        QFETCH(bool, answered);
        QFETCH(int, status);
        QFETCH(int, result);
        if (answered) {
            script_.replies.push_back(AnswerReport(static_cast<std::uint8_t>(status), "\x06*FL\r"));
        }
        QCOMPARE(link_->SendRequiringAnswer("*FL:00000001FF"), result);
        QVERIFY(display_.shown.empty());
        QCOMPARE(CommandText(script_.written.at(0)), std::string("*FL:00000001FF"));
    }

    void sendRequiringAnswerNotWrittenShowsTheCommunicationError() {
        // Four failed writes use up every attempt, so the command returns -1 and the Communication
        // Error text is shown once.
        script_.failingWrites = 4;
        QCOMPARE(link_->SendRequiringAnswer("*FE0"), -1);
        QCOMPARE(display_.shown, std::vector<std::string>{kCommunicationErrorText});
    }

    // While a transfer runs, a lost cable must neither prompt nor start a new connection
    // attempt under it: the message waits for the end of the transfer.
    void failedWritesUnderAHoldPromptNothing() {
        // The handler counts restart prompts and always declines.
        int restartPrompts = 0;
        SetRestartHandler([&] {
            ++restartPrompts;
            return false;
        });
        script_.failingWrites = 1000;
        std::string received;
        {
            // Inside the hold, each failing call returns -1 with no prompt and no message. After
            // the scope ends, the three failures give one prompt and one Communication Error text.
            HeldMessages held;
            QCOMPARE(link_->SendCommand("*PW2"), -1);
            QCOMPARE(link_->QueryCommand("*?VE", received), -1);
            link_->SetInstrumentClock(QDateTime(QDate(2026, 12, 7), QTime(3, 15, 0)));
            QCOMPARE(restartPrompts, 0);
            QVERIFY(display_.shown.empty());
            held.Release(-96);
        }
        QCOMPARE(restartPrompts, 1);
        QCOMPARE(display_.shown, std::vector<std::string>{kCommunicationErrorText});
    }

    // An unplugged cable: each failed write searches for the instrument again.
    void failedWritesSearchAgain_data() {
        QTest::addColumn<int>("failingWrites");
        QTest::addColumn<int>("result");
        QTest::addColumn<bool>("communicationErrorShown");
        // Both rows make four write attempts and three reopens in between. With three failures the
        // fourth write goes through and returns the reply's status 1; with four, every attempt
        // fails and the result is -1.
        QTest::newRow("back after three failures") << 3 << 1 << false;
        QTest::newRow("gone for four writes") << 4 << -1 << true;
    }
    void failedWritesSearchAgain() {
        QFETCH(int, failingWrites);
        QFETCH(int, result);
        QFETCH(bool, communicationErrorShown);
        script_.failingWrites = failingWrites;
        script_.replies.push_back(AnswerReport(1, "\x06*PW\r"));
        const int opensBefore = script_.openCalls;
        QCOMPARE(link_->SendCommand("*PW2"), result);
        QCOMPARE(script_.writeAttempts, 4);
        QCOMPARE(script_.openCalls - opensBefore, 3);
        QCOMPARE(display_.shown, communicationErrorShown
                                     ? std::vector<std::string>{kCommunicationErrorText}
                                     : std::vector<std::string>{});
    }

    void queryNotWrittenGivesMinusOneAndNoText() {
        // With no device attached and the handle closed, the query cannot be written: it returns
        // -1, clears the answer and shows the Communication Error.
        script_.deviceAttached = false;
        hid_->CloseHid();
        std::string received = "stale";
        QCOMPARE(link_->QueryCommand("*?VE", received), -1);
        QVERIFY(received.empty());
        QCOMPARE(display_.shown, std::vector<std::string>{kCommunicationErrorText});
    }

    void unansweredQueryYieldsClearedAnswer_data() {
        // With nothing queued, the read either times out or fails. Both give
        // kQueryNotAcknowledged, a cleared answer and the Unable To Open text, and a later
        // SendCommand still returns 0.
        QTest::addColumn<bool>("readsFail");
        QTest::newRow("time-out") << false;
        QTest::newRow("read failure") << true;
    }
    void unansweredQueryYieldsClearedAnswer() {
        QFETCH(bool, readsFail);
        script_.readsFail = readsFail;
        std::string received = "stale";
        QCOMPARE(link_->QueryCommand("*?VE", received), kQueryNotAcknowledged);
        QVERIFY(received.empty());
        QCOMPARE(display_.shown, std::vector<std::string>{kUnableToOpenText});
        QCOMPARE(link_->SendCommand("*PW2"), 0);
    }

    void queryCutShortByCancelShowsNothing() {
        // A cancel cuts the wait short with the same result as an unanswered query, but nothing is
        // shown.
        hid_->SetAbortCheck([] { return true; });
        std::string received = "stale";
        QCOMPARE(link_->QueryCommand("*?VE", received), kQueryNotAcknowledged);
        QVERIFY(received.empty());
        QVERIFY(display_.shown.empty());
    }

    void lateAnswerIsNotTakenForTheNextOne() {
        std::string received;
        // The first query gets nothing. Its answer then sits in input when the next query is sent,
        // and that query must discard it and return the NS reply; the empty input shows it was
        // read and dropped.
        link_->QueryCommand("*?VE", received);  // the instrument is slow: nothing in time
        script_.input.push_back(AnswerReport(1, "\x06*VEVERSION 1.07\r"));  // now it comes
        script_.replies.push_back(AnswerReport(1, "\x06*NS0042\r"));
        QCOMPARE(link_->QueryCommand("*?NS", received), 0);
        QCOMPARE(received, std::string("*NS0042"));
        QVERIFY(script_.input.empty());
    }

    void instrumentClockTexts() {
        // One reply for each command. The date goes as DDMMYYYY and the time as HHMMSS: 1 February
        // 2027 09:05:03 gives "*DA01022027" and "*TI090503".
        script_.replies = {AnswerReport(1, "\x06\r"), AnswerReport(1, "\x06\r")};
        QVERIFY(link_->SetInstrumentClock(QDateTime(QDate(2027, 2, 1), QTime(9, 5, 3))));
        QCOMPARE(script_.written.size(), 2u);
        QCOMPARE(CommandText(script_.written[0]), std::string("*DA01022027"));
        QCOMPARE(CommandText(script_.written[1]), std::string("*TI090503"));
        QCOMPARE(script_.written[0][2], std::uint8_t(kCommandRequest));
        QVERIFY(display_.shown.empty());
    }

    void instrumentClockReportsRefusals() {
        // Statuses 0 and 2 each count as a refusal, with one Unable To Open text apiece. Both
        // commands are still sent and the result is false.
        script_.replies = {AnswerReport(0, "\r"), AnswerReport(2, "\r")};
        QVERIFY(!link_->SetInstrumentClock(QDateTime(QDate(2026, 12, 7), QTime(3, 15, 0))));
        QCOMPARE(display_.shown, (std::vector<std::string>{kUnableToOpenText, kUnableToOpenText}));
        QCOMPARE(script_.written.size(), 2u);
        QCOMPARE(CommandText(script_.written[0]), std::string("*DA07122026"));
        QCOMPARE(CommandText(script_.written[1]), std::string("*TI031500"));
    }

    void instrumentClockGoesOnAfterWriteFailure() {
        // The four failed writes use up the date command's attempts, so only the time command is
        // recorded. The single Communication Error then makes the result false.
        script_.failingWrites = 4;
        script_.replies = {AnswerReport(1, "\x06\r")};
        QVERIFY(!link_->SetInstrumentClock(QDateTime(QDate(2026, 12, 7), QTime(3, 15, 0))));
        QCOMPARE(display_.shown, std::vector<std::string>{kCommunicationErrorText});
        QCOMPARE(script_.written.size(), 1u);
        QCOMPARE(CommandText(script_.written[0]), std::string("*TI031500"));
    }

    void traceFilesAreNumberedWithOneHeaderLine() {
        QTemporaryDir start;
        QVERIFY(start.isValid());
        WorkDirectories dirs;
        dirs.startDir = QDir::toNativeSeparators(start.path());
        const QDateTime when(QDate(2026, 12, 7), QTime(3, 15, 9));
        // Each switch-on opens the next numbered file for its kind under startDir/temp. Upgrade
        // on, off, on gives updt00 and updt01, and channel gives chnl00; each file holds only the
        // header line with the given time.
        SetUpgradeTrace(dirs, true, when);
        SetUpgradeTrace(dirs, false, when);
        SetUpgradeTrace(dirs, true, when);
        SetChannelTrace(dirs, true, when);
        const QDir temp(start.filePath("temp"));
        QCOMPARE(temp.entryList(QDir::Files),
                 (QStringList{"chnl00.log", "updt00.log", "updt01.log"}));
        for (const QString& name : temp.entryList(QDir::Files)) {
            QCOMPARE(ReadBytes(temp.filePath(name)),
                     QByteArray("Dia =07:12:2026  Hora=03:15:09\r\n"));
        }
    }

    void traceTakesLinesWhileItIsOn() {
        QTemporaryDir start;
        QVERIFY(start.isValid());
        WorkDirectories dirs;
        dirs.startDir = QDir::toNativeSeparators(start.path());
        const QDateTime when(QDate(2026, 12, 7), QTime(3, 15, 9));
        // Lines sent before the trace starts or after it stops are dropped. A line taken while it
        // runs carries its own time, so when plus 2 s is written as 03:15:11.
        TraceLine("before any trace", when);
        SetChannelTrace(dirs, true, when);
        TraceLine("sending the loader", when.addSecs(2));
        SetChannelTrace(dirs, false, when);
        TraceLine("after the trace", when);
        QCOMPARE(ReadBytes(start.filePath("temp/chnl00.log")),
                 QByteArray("Dia =07:12:2026  Hora=03:15:09\r\n03:15:11  sending the loader\r\n"));
    }

    void traceThatCannotBeCreatedIsSkipped() {
        QTemporaryDir start;
        QVERIFY(start.isValid());
        // The start "directory" is a file: no temp directory can be made under it.
        const QString blocked = start.filePath("blocked");
        QVERIFY(WriteBytes(blocked, {}));
        WorkDirectories dirs;
        dirs.startDir = QDir::toNativeSeparators(blocked);
        // Since the temp directory cannot be created, the trace is skipped without error and
        // nothing but the file appears.
        SetChannelTrace(dirs, true);
        QCOMPARE(QDir(start.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList{"blocked"});
    }

  private:
    // A fresh clock is made on each init, so time advanced in one test never carries into the
    // next.
    std::unique_ptr<VirtualClock> clock_;
    FakeHidPort::Script script_;
    RecordingDisplay display_;
    std::unique_ptr<HidLink> hid_;
    std::unique_ptr<CommandLink> link_;
};

QTEST_GUILESS_MAIN(CommandLinkTest)
#include "test_command_link.moc"
