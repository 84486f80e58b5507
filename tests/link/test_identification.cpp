/*
 * Qt tests for Identification, which asks the instrument for its identity through a CommandLink
 * layered on a HidLink over a FakeHidPort. Replies are queued in script_.replies, and error texts
 * are captured by a RecordingDisplay installed as the error display. A test-set restart handler is
 * used to count connection prompts. The tests check the returned values and the messages shown.
 * They also check what was written: the request class in byte 2 of each report and the command
 * text. The three link objects each take a reference to the one before, so init builds them in
 * that order and cleanup tears them down in reverse.
 */
#include <QRandomGenerator>
#include <QtTest>
#include <string>

#include "base/clock.h"
#include "link/identification.h"
#include "support/fake_hid_port.h"
#include "support/recording_display.h"

using namespace korvex;
using namespace korvex::test;

namespace {

// Selects which Identification reader the Read helper calls. It is stored as an int in the data
// columns.
enum class Query { MainVersion, Serial, ModelSuffix, Interface };

// "KORVEX-12" as the instrument writes its identity block.
constexpr char kIdentityPairs[] = "4B4F525645582D3132";

}  // namespace

class IdentificationTest : public QObject {
    Q_OBJECT

  private slots:
    void init() {
        clock_ = std::make_unique<VirtualClock>();
        SetClock(clock_.get());
        script_ = FakeHidPort::Script{};
        display_.Clear();
        SetErrorDisplay(&display_);
        // The handler is cleared so that a prompt counter from an earlier test cannot be called.
        SetRestartHandler(nullptr);
        hid_ = std::make_unique<HidLink>(std::make_unique<FakeHidPort>(script_));
        commands_ = std::make_unique<CommandLink>(*hid_);
        identify_ = std::make_unique<Identification>(*commands_);
    }

    void cleanup() {
        // Destroyed in reverse of construction, because each object refers to the one built before
        // it. This happens while the display and clock are still installed.
        identify_.reset();
        commands_.reset();
        hid_.reset();
        SetErrorDisplay(nullptr);
        SetRestartHandler(nullptr);
        SetClock(nullptr);
    }

    // Columns: the query, the status byte and text of the answer report, the value expected back,
    // and whether kUnableToOpenText is shown. Example: "\x06*VEVERSION 1.07\r" gives "VERSION
    // 1.07". A leading blank is dropped ("BOOT v1.01"), a "KORVEX-37" prefix leaves " 2.05", and
    // with no CR the result is "0". Status 2 still returns the value but shows the message. The
    // model suffix is the part from "/COFDM" on, matched with case, and otherwise empty. For the
    // interface version, status '1' and ".05" give "1.05".
    void identityValues_data() {
        QTest::addColumn<int>("query");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<bool>("unableToOpenShown");
        const int version = int(Query::MainVersion);
        const int model = int(Query::ModelSuffix);
        QTest::newRow("main version") << version << 1 << QByteArray("\x06*VEVERSION 1.07\r")
                                      << QByteArray("VERSION 1.07") << false;
        QTest::newRow("boot version drops the blank")
            << version << 1 << QByteArray("\x06*VE BOOT v1.01\r") << QByteArray("BOOT v1.01")
            << false;
        QTest::newRow("KORVEX-37 version") << version << 1 << QByteArray("\x06*VEKORVEX-37 2.05\r")
                                           << QByteArray(" 2.05") << false;
        QTest::newRow("no CR") << version << 1 << QByteArray("\x06*VEVERSION 1.07")
                               << QByteArray("0") << false;
        QTest::newRow("status 2 still yields the value")
            << version << 2 << QByteArray("\x06*VEVERSION 1.07\r") << QByteArray("VERSION 1.07")
            << true;
        QTest::newRow("serial number") << int(Query::Serial) << 1 << QByteArray("\x06*NS0012345\r")
                                       << QByteArray("0012345") << false;
        QTest::newRow("COFDM model") << model << 1 << QByteArray("\x06*MHKORVEX-12/COFDM\r")
                                     << QByteArray("/COFDM") << false;
        QTest::newRow("COFDM model and more")
            << model << 1 << QByteArray("\x06*MHKORVEX-12/COFDM-T2 HD\r")
            << QByteArray("/COFDM-T2 HD") << false;
        QTest::newRow("other model")
            << model << 1 << QByteArray("\x06*MHKORVEX-12\r") << QByteArray() << false;
        QTest::newRow("model case counts")
            << model << 1 << QByteArray("\x06*MHKORVEX-12/cofdm\r") << QByteArray() << false;
        QTest::newRow("interface version from the status byte")
            << int(Query::Interface) << int('1') << QByteArray(".05") << QByteArray("1.05")
            << false;
        QTest::newRow("interface refused")
            << int(Query::Interface) << 2 << QByteArray("x") << QByteArray("\x02x") << true;
    }
    void identityValues() {
        QFETCH(int, query);
        QFETCH(int, status);
        QFETCH(QByteArray, answer);
        QFETCH(QByteArray, value);
        QFETCH(bool, unableToOpenShown);
        QVERIFY(hid_->FindDevice());
        // The reply is queued after FindDevice so that it answers the query itself.
        script_.replies.push_back(
            AnswerReport(static_cast<std::uint8_t>(status), answer.toStdString()));
        QCOMPARE(QByteArray::fromStdString(Read(static_cast<Query>(query))), value);
        QCOMPARE(display_.shown, unableToOpenShown ? std::vector<std::string>{kUnableToOpenText}
                                                   : std::vector<std::string>{});
        const std::uint8_t expectedClass =
            query == int(Query::Interface) ? kInterfaceVersionRequest : kQueryRequest;
        // The interface version uses its own request class, while the other readers use
        // kQueryRequest.
        QCOMPARE(script_.written.at(0)[2], expectedClass);
    }

    // Only one reply is queued, so the second main-version read returns "0" rather than the
    // earlier value. The interface read returns an empty string. Each unanswered query shows
    // kUnableToOpenText, two in all.
    void unansweredQueriesShowNoStaleValue() {
        QVERIFY(hid_->FindDevice());
        script_.replies.push_back(AnswerReport(1, "\x06*VEVERSION 1.07\r"));
        QCOMPARE(identify_->ReadMainVersion(), std::string("VERSION 1.07"));
        QCOMPARE(identify_->ReadMainVersion(), std::string("0"));
        QCOMPARE(identify_->ReadInterfaceVersion(), std::string());
        QCOMPARE(display_.shown, (std::vector<std::string>{kUnableToOpenText, kUnableToOpenText}));
    }

    // With no device the query cannot be written, so each call returns "-1" and shows
    // kCommunicationErrorText.
    void queryNotWrittenGivesMinusOne() {
        script_.deviceAttached = false;
        QCOMPARE(identify_->ReadSerialNumber(), std::string("-1"));
        QCOMPARE(identify_->ReadInterfaceVersion(), std::string("-1"));
        QCOMPARE(display_.shown,
                 (std::vector<std::string>{kCommunicationErrorText, kCommunicationErrorText}));
    }

    // Without an instrument the connection stops before any write and shows no message.
    void connectWithoutInstrument() {
        script_.deviceAttached = false;
        QVERIFY(!identify_->ConnectInstrument());
        QCOMPARE(script_.writeAttempts, 0);
        QVERIFY(display_.shown.empty());
    }

    void connectReadsIdentityThenPowerCommand() {
        // The replies are consumed in the order the connect sends its commands: version, model,
        // interface version, serial, power.
        script_.replies = {
            AnswerReport(1, "\x06*VEVERSION 1.07\r"), AnswerReport(1, "\x06*MHKORVEX-12/COFDM\r"),
            HexReport("00 00 00 32 2E 31 30"),  // "2.10"
            AnswerReport(1, "\x06*NS0012345\r"),      AnswerReport(1, "\x06*PW\r"),
        };
        const auto identity = identify_->ConnectInstrument();
        QVERIFY(identity);
        QCOMPARE(identity->model, std::string("KORVEX-12/COFDM"));
        QCOMPARE(identity->mainVersion, std::string("VERSION 1.07"));
        QCOMPARE(identity->interfaceVersion, std::string("2.10"));
        QCOMPARE(identity->serialNumber, std::string("0012345"));
        std::vector<std::string> sent;
        for (const Report& report : script_.written) {
            // Each entry is the class byte followed by the command text. The interface request
            // carries no text, which gives "20 ".
            sent.push_back(std::to_string(report[2]) + " " + CommandText(report));
        }
        QCOMPARE(sent,
                 (std::vector<std::string>{"25 *?VE", "25 *?MH", "20 ", "25 *?NS", "22 *PW2"}));
        QVERIFY(display_.shown.empty());
    }

    void connectWithCableGoneAfterSearch() {
        // The device is found, but every write fails from the first on.
        script_.unplugAfterWrites = 0;
        const auto identity = identify_->ConnectInstrument();
        QVERIFY(identity);
        QCOMPARE(identity->mainVersion, std::string("-1"));
        QCOMPARE(identity->interfaceVersion, std::string("-1"));
        QCOMPARE(identity->serialNumber, std::string("-1"));
        // Five messages, one for each command that connectReadsIdentityThenPowerCommand shows a
        // connection sending.
        QCOMPARE(display_.shown, std::vector<std::string>(5, kCommunicationErrorText));
    }

    // Under a running transfer the identification raises its messages only when the hold
    // ends, and never starts a connection attempt itself.
    void cableGoneUnderAHoldPromptsOnceAfterwards() {
        // The handler counts prompts and declines each one.
        int restartPrompts = 0;
        SetRestartHandler([&] {
            ++restartPrompts;
            return false;
        });
        script_.unplugAfterWrites = 0;
        {
            // While held, failures raise neither messages nor prompts. After Release(-96) and the
            // end of the scope, only one message and one prompt appear, even though several
            // commands failed.
            HeldMessages held;
            QVERIFY(identify_->ConnectInstrument());
            QCOMPARE(identify_->CheckDeviceVersion(), -96);
            QCOMPARE(restartPrompts, 0);
            QVERIFY(display_.shown.empty());
            held.Release(-96);
        }
        QCOMPARE(restartPrompts, 1);
        QCOMPARE(display_.shown, std::vector<std::string>{kCommunicationErrorText});
    }

    // Columns: the version answer, the identity answer and the expected state. Boot gives 112,
    // loader 113, main version 114, and anything else 20 without checking the identity. For loader
    // and main, the hex pairs after "*I2" must give kIdentityPairs, then either the end or a zero
    // pair, after which anything is ignored. Lower-case digits are accepted and a lone last digit
    // is ignored. An extra non-zero pair, a missing pair, a non-hex digit or an empty identity
    // give -253.
    void deviceVersion_data() {
        QTest::addColumn<QByteArray>("version");
        QTest::addColumn<QByteArray>("identity");
        QTest::addColumn<int>("state");
        const QByteArray name = kIdentityPairs;
        QTest::newRow("boot") << QByteArray("*VEBOOT v1.01") << QByteArray() << 112;
        QTest::newRow("none of the three") << QByteArray("*VEXYZ") << QByteArray() << 20;
        QTest::newRow("main, zero byte and more pairs")
            << QByteArray("*VEVERSION 1.07") << "*I2" + name + "00FFAB" << 114;
        QTest::newRow("loader, all pairs") << QByteArray("*VELOADER") << "*I2" + name << 113;
        QTest::newRow("main continues after VERSION")
            << QByteArray("*VEVERSIONX9") << "*I2" + name + "00" << 114;
        QTest::newRow("lower-case digits")
            << QByteArray("*VEVERSION") << "*I2" + name.toLower() + "00" << 114;
        QTest::newRow("odd last digit ignored")
            << QByteArray("*VEVERSION") << "*I2" + name + "0" << 114;
        QTest::newRow("KORVEX-120") << QByteArray("*VEVERSION") << "*I2" + name + "30" << -253;
        QTest::newRow("KORVEX-1") << QByteArray("*VEVERSION") << QByteArray("*I24B4F525645582D31")
                                  << -253;
        QTest::newRow("not hexadecimal")
            << QByteArray("*VEVERSION") << QByteArray("*I24B4F5256G5582D3132") << -253;
        QTest::newRow("empty identity") << QByteArray("*VELOADER") << QByteArray() << -253;
    }
    void deviceVersion() {
        QFETCH(QByteArray, version);
        QFETCH(QByteArray, identity);
        QFETCH(int, state);
        QVERIFY(hid_->FindDevice());
        // Both replies are always queued. In the rows that never ask for the identity, the second
        // reply simply stays unused.
        script_.replies.push_back(AnswerReport(1, "\x06" + version.toStdString() + "\r"));
        script_.replies.push_back(AnswerReport(1, "\x06" + identity.toStdString() + "\r"));
        QCOMPARE(identify_->CheckDeviceVersion(), state);
        QVERIFY(display_.shown.empty());
        // The identity query exists only when a second report was written, that is, for loader and
        // main versions.
        if (script_.written.size() > 1) {
            QCOMPARE(CommandText(script_.written[1]), std::string("*?I2A81FA0020"));
        }
    }

    // goodWrites is the number of writes that succeed before the cable goes. 0 loses the version
    // query and 1 loses the identity query.
    void deviceVersionQueriesNotWritten_data() {
        QTest::addColumn<int>("goodWrites");
        QTest::newRow("version query") << 0;
        QTest::newRow("identity query") << 1;
    }
    void deviceVersionQueriesNotWritten() {
        QFETCH(int, goodWrites);
        QVERIFY(hid_->FindDevice());
        script_.unplugAfterWrites = goodWrites;
        script_.replies.push_back(AnswerReport(1, "\x06*VEVERSION 1.07\r"));
        // Losing either query gives -96 and shows one communication error.
        QCOMPARE(identify_->CheckDeviceVersion(), -96);
        QCOMPARE(display_.shown, std::vector<std::string>{kCommunicationErrorText});
    }

    // Whatever an instrument (or a broken cable) sends, reading it must stay in bounds.
    void anyAnswerIsSafe() {
        QVERIFY(hid_->FindDevice());
        // The fixed seed makes the 300 rounds repeat identically from run to run.
        QRandomGenerator random(12);
        for (int round = 0; round < 300; ++round) {
            Report garbage{};
            // Half the rounds have no zero byte at all, so every text runs to the end.
            const std::uint32_t lowest = round % 2 == 0 ? 0 : 1;
            for (auto& byte : garbage) {
                byte = static_cast<std::uint8_t>(random.bounded(lowest, 256u));
            }
            if (round % 3 == 0) {
                // Every third round gets a 6 at byte 4, the byte that starts each answer text used
                // in these tests.
                garbage[4] = 6;
            }
            // Eight copies give every query of the round a reply. Any unused ones are cleared at
            // the end of the round.
            for (int i = 0; i < 8; ++i) {
                script_.replies.push_back(garbage);
            }
            std::string text;
            const int result = commands_->QueryCommand("*?VE", text);
            // The bounds below hold for any bytes: QueryCommand returns 0 or 1 with at most 60
            // characters, the interface version stays within 62, and the device state is one of
            // the known codes.
            QVERIFY(result == 0 || result == 1);
            QVERIFY(text.size() <= 60);
            identify_->ReadMainVersion();
            identify_->ReadModelSuffix();
            identify_->ReadSerialNumber();
            QVERIFY(identify_->ReadInterfaceVersion().size() <= 62);
            const int state = identify_->CheckDeviceVersion();
            QVERIFY(state == 20 || state == 112 || state == 113 || state == 114 || state == -253);
            // Leftovers are cleared so that one round's garbage cannot answer the next round's
            // queries.
            script_.replies.clear();
            script_.input.clear();
        }
    }

  private:
    // Maps the data column's query to its reader. The return after the switch covers an int
    // outside the enum.
    std::string Read(Query query) {
        switch (query) {
            case Query::MainVersion:
                return identify_->ReadMainVersion();
            case Query::Serial:
                return identify_->ReadSerialNumber();
            case Query::ModelSuffix:
                return identify_->ReadModelSuffix();
            case Query::Interface:
                return identify_->ReadInterfaceVersion();
        }
        return {};
    }

    std::unique_ptr<VirtualClock> clock_;
    FakeHidPort::Script script_;
    RecordingDisplay display_;
    std::unique_ptr<HidLink> hid_;
    std::unique_ptr<CommandLink> commands_;
    std::unique_ptr<Identification> identify_;
};

QTEST_GUILESS_MAIN(IdentificationTest)
#include "test_identification.moc"
