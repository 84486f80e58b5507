/*
 * Drives a SimulatedInstrument directly through HandleReport to check the logger index entries,
 * per-channel measurement rows and plan records it answers, and the replay file of canned answers
 * it reads. Each test gets a fresh temporary directory from init, so stored state and any
 * answers.txt or journal.log start over each time. The Contents helper walks one logger end to
 * end: index entry to plan number, plan header to channel count, then one measurement row and one
 * plan channel record per channel, tallied into LoggerContents. Fields are read at fixed character
 * offsets, so a change in an answer's layout shows up as failed comparisons.
 */
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

#include "report_helpers.h"
#include "simulator/simulated_instrument.h"

using namespace korvex;
using namespace korvex::test;

namespace {

// A signed 16-bit word of an answer, least significant byte first.
int Word(const std::string& text, std::size_t at) {
    // Four hex digits at `at`, low byte first, are swapped into high-first order before parsing:
    // for "7800" the pieces "00" and "78" give 0x0078, 120. Values from 0x8000 up wrap to
    // negative, so "FFFF" gives -1 and "46EF" gives 0xEF46, -4282.
    const int value = std::stoi(text.substr(at + 2, 2) + text.substr(at, 2), nullptr, 16);
    return value >= 0x8000 ? value - 0x10000 : value;
}

// std::stoi throws on text that does not start with a hex digit, which ends the test with an
// exception instead of a wrong count.
int HexByte(const std::string& text, std::size_t at) {
    return std::stoi(text.substr(at, 2), nullptr, 16);
}

// Upper-case hex padded to two digits as the queries write it: 9 gives "09", 140 gives "8C".
// Values above 255 come out longer, since rightJustified does not truncate.
QByteArray TwoHex(int value) {
    return QByteArray::number(value, 16).rightJustified(2, '0').toUpper();
}

// What a logger's measurement answers hold, over every channel of its plan.
struct LoggerContents {
    // When Contents gives up on a malformed answer, every counter stays zero, so a test can tell a
    // failed walk by rows being zero.
    int rows = 0;
    int left = 0;        // channels not in the logger
    int unmeasured = 0;  // in the logger without measurements
    // analog and digital count only channels in the logger, split by the kind character of the
    // row.
    int analog = 0;
    int digital = 0;
    int below = 0;       // below the threshold the program takes (20, digital 20 + 14 or more)
    int above = 0;       // beyond 120 dBuV
    QSet<int> berFlags;  // bits 7 and 6 of the coded BER
};

}  // namespace

// The logger slots of the simulated instrument, and answers replayed from a file.
class SimulatedLoggersTest : public QObject {
    Q_OBJECT

  private:
    // A new directory per test, so the instrument built on it starts without stored state or
    // answer files.
    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<SimulatedInstrument> device_;

    // A dropped answer leaves the optional empty; value_or turns it into a zeroed report whose
    // status reads 0.
    Report Answer(const QByteArray& text) {
        return device_->HandleReport(Query(text.toStdString())).value_or(Report{});
    }
    std::string Text(const QByteArray& text) { return AnswerText(Answer(text)); }

    // Walks one logger: the index entry names its plan, the plan header gives the channel count,
    // and each channel is asked for its measurement row and its plan record. An answer that is
    // refused, has not 22 characters, or whose kind disagrees with the plan makes it return an
    // all-zero LoggerContents.
    LoggerContents Contents(int logger) {
        LoggerContents contents;
        const QByteArray number = TwoHex(logger);
        const std::string entry = Text("*?GL" + number + "00");
        // substr(7, 2) then sliced(1) keeps only character 8, the single plan digit;
        // "*GL68000001..." gives "0".
        const QByteArray plan = QByteArray::fromStdString(entry.substr(7, 2)).sliced(1);
        const std::string header = Text("*?GC030" + plan);
        // The plan header carries the channel count as two hex digits at characters 23 and 24.
        const int count = HexByte(header, 23);
        for (int channel = 0; channel < count; ++channel) {
            // The measurement query carries its own CR; without it the instrument answers it as
            // unknown.
            const Report answer = Answer("*?GL" + number + "06" + TwoHex(channel) + "\r");
            const std::string m = AnswerText(answer);
            if (answer[kStatusByte] != 1 || m.size() != 22) {
                return {};
            }
            // Character 16 is '1' when the channel is in the logger, 17 is '0' when it was
            // measured and 18 is '1' for digital; in "*GL890246EF7102010100 " they read '1', '0',
            // '1'.
            if (m[16] != '1') {
                ++contents.left;
                continue;
            }
            ++contents.rows;
            const bool digital = m[18] == '1';
            // The kind follows the plan's channel record.
            const std::string record = Text("*?GC020" + plan + TwoHex(channel) + "\r");
            if ((record[18] == '1') != digital) {
                return {};
            }
            ++(digital ? contents.digital : contents.analog);
            if (m[17] != '0') {
                ++contents.unmeasured;
                continue;
            }
            // The level is in tenths of a dB: "*GL7800..." gives 120, 12.0 dB, so 200, 340 and
            // 1200 stand for 20, 34 and 120.
            const int level = Word(m, 3);
            const int lowest = digital ? 340 : 200;
            contents.below += level < lowest ? 1 : 0;
            contents.above += level > 1200 ? 1 : 0;
            if (digital) {
                // Bits 7 and 6 of level minus X: the row "*GL890246EF..." gives 649 - (-4282) =
                // 4931 = 0x1343, and 0x1343 & 0xC0 = 0x40.
                contents.berFlags.insert((level - Word(m, 7)) & 0xC0);
            }
        }
        return contents;
    }

  private slots:
    // QTest calls init before every test function, so each starts from a new instrument on an
    // empty directory.
    void init() {
        dir_ = std::make_unique<QTemporaryDir>();
        QVERIFY(dir_->isValid());
        device_ = std::make_unique<SimulatedInstrument>(dir_->path());
    }

    // Each entry is "*GL" plus 56 characters, 59 in all; the zeros at the end are built once as
    // tail.
    void indexEntries_data() {
        QTest::addColumn<QByteArray>("query");
        QTest::addColumn<QByteArray>("entry");
        const QByteArray tail(24, '0');
        // Audio 5.50 MHz, plan 01, present, FM, dBuV, 07:00:00, 01/10/2026, type 2.
        QTest::newRow("level logger")
            << QByteArray("*?GL0000") << "*GL58000101010007000001102026000000" + tail;
        // AM, 08:07:13, 02/11/2026, type 3.
        QTest::newRow("digital logger with MER")
            << QByteArray("*?GL0100") << "*GL58000101020008071302112026000001" + tail;
        // Audio 6.50 MHz, plan 00, dBm, 15:56:44, 09/12/2026, type 4.
        QTest::newRow("digital logger with BER")
            << QByteArray("*?GL0900") << "*GL68000001010215564409122026000002" + tail;
        // Empty slots still answer with status 1, all 56 characters zero; 0x36, slot 54, is the
        // last of the 55 slots walked below.
        QTest::newRow("empty slot") << QByteArray("*?GL0600") << "*GL" + QByteArray(56, '0');
        QTest::newRow("last slot, empty") << QByteArray("*?GL3600") << "*GL" + QByteArray(56, '0');
    }

    void indexEntries() {
        QFETCH(QByteArray, query);
        QFETCH(QByteArray, entry);
        const Report answer = Answer(query);
        QCOMPARE(answer[kStatusByte], std::uint8_t{1});
        QCOMPARE(QByteArray::fromStdString(AnswerText(answer)), entry);
    }

    void slotsOutsideTheIndexAreRefused_data() {
        QTest::addColumn<QByteArray>("query");
        // 0x37 is slot 55, one past the last; part 01 is refused, and so is channel 0x8C, 140, as
        // well as a channel that is not hex.
        QTest::newRow("slot 55") << QByteArray("*?GL3700");
        QTest::newRow("unknown part") << QByteArray("*?GL0001");
        QTest::newRow("channel 140") << QByteArray("*?GL00068C\r");
        QTest::newRow("channel not hex") << QByteArray("*?GL00060G\r");
    }

    void slotsOutsideTheIndexAreRefused() {
        QFETCH(QByteArray, query);
        QCOMPARE(Answer(query)[kStatusByte], std::uint8_t{0});
    }

    // Walks all 55 slots: characters 9 and 10 "00" mark an empty slot, character 34 is the type,
    // 13 and 14 the unit, 8 the plan. Each stored logger's plan must answer its header query, and
    // exactly 50 slots hold a logger.
    void storedLoggersCoverEveryTypeAndUnitOverStoredPlans() {
        QSet<QByteArray> types;
        QSet<QByteArray> units;
        int stored = 0;
        for (int logger = 0; logger < 55; ++logger) {
            const std::string entry = Text("*?GL" + TwoHex(logger) + "00");
            QCOMPARE(entry.size(), std::size_t{59});
            if (entry.substr(9, 2) == "00") {
                continue;
            }
            ++stored;
            types.insert(QByteArray(1, entry[34]));
            units.insert(QByteArray::fromStdString(entry.substr(13, 2)));
            const QByteArray plan = QByteArray(1, entry[8]);
            QCOMPARE(Answer("*?GC030" + plan)[kStatusByte], std::uint8_t{1});
        }
        QCOMPARE(stored, 50);
        QCOMPARE(types, (QSet<QByteArray>{"0", "1", "2"}));
        QCOMPARE(units, (QSet<QByteArray>{"00", "01", "02"}));
    }

    void measurementAnswers_data() {
        QTest::addColumn<QByteArray>("query");
        QTest::addColumn<QByteArray>("answer");
        // Analog, in the logger, measured: L 12.0 dB (below 20), X 12.0, Y 45.0.
        QTest::newRow("analog below the threshold")
            << QByteArray("*?GL000600\r") << QByteArray("*GL78007800C201010000 ");
        // Digital: L 64.9 dB, MER 24, BER 1.9E-3 flagged ">" (X = L - 0x1343).
        QTest::newRow("digital with a BER beyond its range")
            << QByteArray("*?GL090600\r") << QByteArray("*GL890246EF7102010100 ");
        // A channel left out of the logger still answers with status 1: all 18 digits zero and the
        // trailing blank, 22 characters.
        QTest::newRow("channel left out of the logger")
            << QByteArray("*?GL000608\r") << QByteArray("*GL000000000000000000 ");
    }

    void measurementAnswers() {
        QFETCH(QByteArray, query);
        QFETCH(QByteArray, answer);
        QCOMPARE(QByteArray::fromStdString(Text(query)), answer);
    }

    // The two logger-row queries end with a CR of their own, every other query without; a
    // query in another form is unknown to the firmware (status 0, a NAK).
    void queriesOnlyInTheirWrittenForm_data() {
        QTest::addColumn<QByteArray>("query");
        QTest::addColumn<bool>("known");
        QTest::newRow("measurement") << QByteArray("*?GL000600\r") << true;
        QTest::newRow("measurement without its CR") << QByteArray("*?GL000600") << false;
        QTest::newRow("measurement with two CRs") << QByteArray("*?GL000600\r\r") << false;
        // The plan channel query is known both with its CR and without it, but its channel must
        // have two digits.
        QTest::newRow("logger row channel") << QByteArray("*?GC020100\r") << true;
        QTest::newRow("plan channel, the same but for the CR") << QByteArray("*?GC020100") << true;
        QTest::newRow("logger row channel of one digit") << QByteArray("*?GC02010\r") << false;
        QTest::newRow("index entry") << QByteArray("*?GL0000") << true;
        QTest::newRow("index entry with a CR") << QByteArray("*?GL0000\r") << false;
        QTest::newRow("plan header with a CR") << QByteArray("*?GC0300\r") << false;
        QTest::newRow("version with a CR") << QByteArray("*?VE\r") << false;
        QTest::newRow("version with more after it") << QByteArray("*?VEX") << false;
    }
    void queriesOnlyInTheirWrittenForm() {
        QFETCH(QByteArray, query);
        QFETCH(bool, known);
        const Report answer = Answer(query);
        if (known) {
            QCOMPARE(answer[kStatusByte], std::uint8_t{1});
        } else {
            QCOMPARE(Hex(answer), QByteArray("00 00 00 00 15 0D"));
        }
    }

    // A logger row reads the record of its plan's channel, whichever query form asks for it.
    void loggerRowChannelIsThePlansChannel() {
        const std::string record = Text("*?GC020105\r");
        // Three characters of echo and a 28-character record.
        QCOMPARE(record.size(), std::size_t{3 + 28});
        QCOMPARE(record, Text("*?GC020105"));
    }

    void loggerContentsPerType_data() {
        QTest::addColumn<int>("logger");
        QTest::addColumn<bool>("analog");
        QTest::addColumn<bool>("digital");
        // Loggers 0 and 1 hold both kinds of channel; logger 9 must find no analog channel at all.
        QTest::newRow("type 2 over the cable plan") << 0 << true << true;
        QTest::newRow("type 3 over the cable plan") << 1 << true << true;
        QTest::newRow("type 4 over the UHF plan") << 9 << false << true;
    }

    void loggerContentsPerType() {
        QFETCH(int, logger);
        QFETCH(bool, analog);
        QFETCH(bool, digital);
        // Contents returns zero counts on any malformed answer, so rows > 0 also asserts that the
        // whole walk went through.
        const LoggerContents contents = Contents(logger);
        QVERIFY(contents.rows > 0);
        QVERIFY(contents.left > 0);
        QVERIFY(contents.unmeasured > 0);
        QCOMPARE(contents.analog > 0, analog);
        QCOMPARE(contents.digital > 0, digital);
        QVERIFY(contents.below > 0);
        QVERIFY(contents.above > 0);
        if (digital) {
            // A digital logger must show all four combinations of the two BER bits, 0x40 among
            // them as in the measurementAnswers row.
            QCOMPARE(contents.berFlags, (QSet<int>{0x00, 0x40, 0x80, 0xC0}));
        }
    }

    // The replay file is read when the instrument is constructed, so both warnings are announced
    // to QTest before the new instrument is made. KeepJournal comes before the first query, and
    // the journal still opens with the two warnings.
    void replayFileAnswersBeforeTheModel() {
        QFile file(dir_->filePath("answers.txt"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The first line ends in CR LF, the second has no tab, the third carries a 60-character
        // answer and the fourth is well formed.
        file.write(QByteArray("*?GL0000\t*GL5800010101000700000110202600000\r\n"
                              "*?NS no tab\n") +
                   "*?NS\t*NS" + QByteArray(57, '1') + "\n" +
                   "*?VE\t*VEVERSION 9.99\n"
                   "\n");
        file.close();
        const QByteArray noTab = "answers.txt line 2: no tab between the command and its answer";
        const QByteArray tooLong =
            "answers.txt line 3: the answer has 60 characters, one report carries 59";
        QTest::ignoreMessage(QtWarningMsg, noTab.constData());
        QTest::ignoreMessage(QtWarningMsg, tooLong.constData());
        device_ = std::make_unique<SimulatedInstrument>(dir_->path());
        device_->KeepJournal();

        // The CR LF ending of the line is not part of the answer.
        QCOMPARE(Text("*?GL0000"), "*GL5800010101000700000110202600000");
        QCOMPARE(Text("*?VE"), "*VEVERSION 9.99");
        QCOMPARE(Text("*?NS"), "*NS12-004711");  // its line was left out
        // A query with no line in the file falls through to the model, which answers slot 01
        // itself.
        QCOMPARE(Text("*?GL0100").substr(0, 7), "*GL5800");

        QFile journal(dir_->filePath("journal.log"));
        QVERIFY(journal.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = journal.readAll().split('\n');
        QCOMPARE(lines.value(0), "# " + noTab);
        QCOMPARE(lines.value(1), "# " + tooLong);
        // Each journal line holds the query, the status and the answer, separated by tabs, after
        // the "# " warning lines.
        QCOMPARE(lines.value(2), "*?GL0000\t1\t*GL5800010101000700000110202600000");
    }

    // A line matches its command with or without the CRs that end it, and reads the journal's
    // escapes, so a line of the journal can be copied into the file as it stands.
    void replayLineMatchesWithOrWithoutTheCarriageReturn_data() {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QByteArray>("query");
        QTest::addColumn<QByteArray>("answer");
        QTest::newRow("listed without the command's CR")
            << QByteArray("*?GL000600\t*GLAB") << QByteArray("*?GL000600\r") << QByteArray("*GLAB");
        QTest::newRow("copied from the journal")
            << QByteArray("*?GL000600\\r\t*GLAB") << QByteArray("*?GL000600\r")
            << QByteArray("*GLAB");
        QTest::newRow("listed with a CR, sent without")
            << QByteArray("*?GL0000\\r\t*GLAB") << QByteArray("*?GL0000") << QByteArray("*GLAB");
        // A doubled backslash becomes one backslash, \x21 becomes the byte 0x21, '!', and an
        // unknown escape such as \q stays as written.
        QTest::newRow("escapes in the answer") << QByteArray("*?NS\t*NS1\\\\2\\x213\\q")
                                               << QByteArray("*?NS") << QByteArray("*NS1\\2!3\\q");
    }
    void replayLineMatchesWithOrWithoutTheCarriageReturn() {
        QFETCH(QByteArray, line);
        QFETCH(QByteArray, query);
        QFETCH(QByteArray, answer);
        QFile file(dir_->filePath("answers.txt"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The CR LF line ending is dropped before the line is matched.
        file.write(line + "\r\n");
        file.close();
        // Rebuilt once the file exists, since the instrument made in init found no answers file.
        device_ = std::make_unique<SimulatedInstrument>(dir_->path());
        QCOMPARE(QByteArray::fromStdString(Text(query)), answer);
    }
};

QTEST_GUILESS_MAIN(SimulatedLoggersTest)
#include "test_simulated_loggers.moc"
