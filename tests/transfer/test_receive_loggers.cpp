/*
 * Drives the datalogger receives end to end against a TransferRig that answers each command text
 * with a scripted reply: the logger index, one logger into one file, every logger into one file,
 * and one file per logger. Scripted answers describe loggers 3 and 7 of plan "ABC". Each receive
 * sends the header query, the plan header, then alternating measurement and channel-record
 * queries. The tests compare the written file byte for byte with blocks built by LoggerBlock and
 * Type4Rows, and compare the command list with LoggerQueries. Other tests call LoggerRowLine and
 * DecodeLoggerHeader directly for single values, or run a TransferDriver that is stopped by
 * Cancel, silence, empty answers, unwritable files or a file size limit, and then check what is
 * left on disk.
 */
#include <QDir>
#include <QtTest>
#include <algorithm>
#include <cstdio>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "base/error_table.h"
#include "base/event_pump.h"
#include "base/file_utils.h"
#include "loggers/logger_file.h"
#include "support/file_bytes.h"
#include "support/file_size_limit.h"
#include "transfer/logger_header.h"
#include "transfer/logger_rows.h"
#include "transfer/receive_transfers.h"
#include "transfer/transfer_kind.h"
#include "transfer_rig.h"

using namespace korvex;
using namespace korvex::test;

// Lets std::string be used as a QTest data column.
Q_DECLARE_METATYPE(std::string)

namespace {

// A signed 16-bit value as the instrument sends it: low byte first.
std::string Word(int value) {
    // Masking to 16 bits keeps negative values in two's complement: Word(-5706) masks to 0xE9B6
    // and gives "B6E9", and Word(650) gives "8A02".
    const unsigned bits = static_cast<unsigned>(value) & 0xFFFF;
    char text[5];
    std::snprintf(text, sizeof text, "%02X%02X", bits & 0xFF, bits >> 8);
    return text;
}

// A measurement answer: L, X, Y; in the logger at 16, measured at 17, digital at 18, the
// C/N and MER prefix at 21.
std::string Measurement(int l, int x, int y, char digital = '0', char prefix = ' ',
                        char inLogger = '1', char measured = '0') {
    // The result is twenty-two characters: the three words fill positions 3 to 14, and the fixed
    // "0" and "00" keep the flags at 16, 17 and 18 and the prefix at 21 in place.
    return "*GL" + Word(l) + Word(x) + Word(y) + "0" + inLogger + measured + digital + "00" +
           prefix;
}

// Index entry of a stored logger: audio 5.50 MHz (5800), plan 01, present, FM, dBuV, 14:05:30,
// 24/12/2025, type 4 ('2' at 34). As every answer, shorter than the threshold's place.
const std::string kEntry = "*GL58000101010014053024122025000002000000000000";
// Plan "ABC" with three channels.
const std::string kPlanHeader = "*GC414243002020202000000300260202";
// "C22 ", 473.25 MHz, 12.0 MHz, offset 2.54.
const std::string kAnalogChannel = "*GC4332322002200000780007FE0000";
// "C21 ", 471.25 MHz, 8.0 MHz, DVB-T QAM64, offset -0.02, symbol rate 6900.
const std::string kDigitalChannel = "*GC43323120E21F01015000D3FEF49A";
// Level 65.0, V/A 12, C/N 46.
const std::string kAnalogMeasure = Measurement(650, 123, 455);
// Level 70.0, MER 30 with the prefix '>', BER 2.5E-6 (L - X = 0x1906).
const std::string kDigitalMeasure = Measurement(700, -5706, 670, '1', '>');

// Every field has a fixed width and precision, so longer text is cut and shorter text is
// right-aligned; one row is 117 characters with its CR LF.
constexpr const char* kType4Row =
    "%6d,%7.7s,%9.9s,%9.9s,%6.6s,%10.10s,%5.5s,%10.10s,%5.5s,%5.5s,%5.5s,%13.13s,%5.5s,%7.7s\r\n";

std::string Type4Rows() {
    char rows[512];
    // snprintf returns how many characters the first row took, so the second row is written right
    // after it; the two rows, 234 characters in all, fit the 512-byte buffer.
    const int first = std::snprintf(rows, sizeof rows, kType4Row, 1, "C22 ", "473.25", "12.00",
                                    "2.54", "", "", "", "65", "12", " 46", "", "", "");
    std::snprintf(rows + first, sizeof rows - first, kType4Row, 2, "C21 ", "474.00", "8.00",
                  "-0.02", "QAM64", "DVB-T", "6900", "", "", "", "70", ">30", " 2.5E-6");
    return rows;
}

const std::string kBanner =
    "#=====================================\r\n"
    "KORVEX Vantage S:    PC REMOTE PROGRAM\r\n"
    "#=====================================\r\n";

std::string LoggerBlock(const std::string& device, int number) {
    // LOGGER=3 follows the plan's three channels, while only two rows follow, because the third
    // measurement marks its channel as not in the logger.
    return kBanner + "DEVICE=" + device + "\r\nLOGGER NUMBER=" + std::to_string(number) +
           "\r\nLOCATION=\r\n"
           "AUDIO CARRIER SIGNAL=FM\r\nUNITS=dBuV\r\nTIME=14:05:30\r\nDATE=24/12/2025\r\n"
           "AUDIO FREQUENCY=5.50\r\nTHRESHOLD LEVEL=OFF\r\nLOGGER TYPE=4\r\n"
           "CHANNEL PLAN=ABC\r\nCHANNEL NUMBER=3\r\n[MEASURES]\r\nLOGGER=3\r\n"
           "NUMBER,CHANNEL,FREQUENCY,BANDWIDTH,OFFSET,MODULATION,ANNEX,SYMBOLRATE,LEVEL,  V/A,"
           "  C/N,CHANNEL POWER,  MER,  BER\r\n" +
           Type4Rows();
}

std::string Hex(int n) {
    // Two upper-case hexadecimal digits: 54 gives "36".
    char text[3];
    std::snprintf(text, sizeof text, "%02X", n);
    return text;
}

std::string HeaderQuery(int n) {
    // Header query of logger slot n: HeaderQuery(54) is "*?GL3600", the last query of the index.
    return "*?GL" + Hex(n) + "00";
}

// The queries of logger `n` of plan "ABC": channel 3 is not in the logger.
std::vector<std::string> LoggerQueries(int n) {
    // Each measurement query is "*?GL", the slot, "06" and the row number, ending with CR. The
    // entry's plan 01 gives "*?GC0301", and each channel-record query ("*?GC02", plan "01", row,
    // CR) follows its measurement. No channel record is asked for after row 02.
    const std::string m = "*?GL" + Hex(n) + "06";
    return {HeaderQuery(n), "*?GC0301",     m + "00\r", "*?GC020100\r",
            m + "01\r",     "*?GC020101\r", m + "02\r"};
}

}  // namespace

class ReceiveLoggersTest : public QObject {
    Q_OBJECT

  private slots:
    void init() {
        rig_ = std::make_unique<TransferRig>();
        // Unscripted logger slots answer with a bare echo: no logger there.
        for (const int n : {3, 7}) {
            rig_->answers[HeaderQuery(n)] = kEntry;
            rig_->answers["*?GL" + Hex(n) + "0600\r"] = kAnalogMeasure;
            rig_->answers["*?GL" + Hex(n) + "0601\r"] = kDigitalMeasure;
            // Row 02 of each logger answers with the in-logger flag '0', so its channel record is
            // never asked for.
            rig_->answers["*?GL" + Hex(n) + "0602\r"] = Measurement(0, 0, 0, '0', ' ', '0');
        }
        rig_->answers["*?GC0301"] = kPlanHeader;
        rig_->answers["*?GC020100\r"] = kAnalogChannel;
        rig_->answers["*?GC020101\r"] = kDigitalChannel;
        // Every file the tests write goes into the rig's temporary folder.
        temp_ = rig_->dirs.tempDir;
    }
    void cleanup() { rig_.reset(); }

    void indexHoldsEveryEntry() {
        const QString path = JoinPath(temp_, QStringLiteral("logger.tlg"));
        // All 55 slots, 0 to 54, are queried, and each answer is written as it came, one per line,
        // so empty slots appear as the bare echo "*?G".
        QCOMPARE(ReceiveLoggerIndex(rig_->context, rig_->link, path), 0);
        std::string expected = kBanner + "[LOGGERS]\r\n";
        std::vector<std::string> queries;
        for (int n = 0; n < 55; ++n) {
            expected += (n == 3 || n == 7 ? kEntry : "*?G") + "\r\n";
            queries.push_back(HeaderQuery(n));
        }
        QCOMPARE(ReadBytes(path), QByteArray::fromStdString(expected));
        QCOMPARE(rig_->Commands(), queries);
        QCOMPARE(rig_->Commands().back(), std::string("*?GL3600"));
        QCOMPARE(rig_->context.caption, std::string("Receiving Datalogger Index..."));
        // The progress range covers the 55 slots and ends full.
        QCOMPARE(rig_->context.ranges.back(), std::make_pair(0, 55));
        QCOMPARE(rig_->context.position, 55);
    }

    void oneLoggerFile() {
        const QString path = JoinPath(temp_, QStringLiteral("temp03.log"));
        QCOMPARE(ReceiveLogger(rig_->context, rig_->link, path, 3), 0);
        QCOMPARE(ReadBytes(path), QByteArray::fromStdString(LoggerBlock("KORVEX-12", 3)));
        QCOMPARE(rig_->Commands(), LoggerQueries(3));
        // The header query is not written before 1000 on the rig's clock, a pause before the first
        // command.
        QVERIFY(rig_->WriteTimeOf(HeaderQuery(3)) >= 1000);
        QCOMPARE(rig_->context.caption, std::string("Receiving Datalogger  : 3"));
        QCOMPARE(
            rig_->context.texts,
            std::vector<std::string>{"Receiving in File : " + ShortenPath(path, 30).toStdString()});
        // Progress counts the plan's three channels, not the two rows written.
        QCOMPARE(rig_->context.ranges.back(), std::make_pair(0, 3));
        QCOMPARE(rig_->context.position, 3);
    }

    // The measurement and the row's channel record are asked for with a CR of their own inside
    // the command: the report holds the command, that CR, the framing CR and the zero byte.
    void rowQueriesCarryTheirCarriageReturn_data() {
        QTest::addColumn<int>("write");
        QTest::addColumn<std::string>("report");
        QTest::newRow("measurement, *?GL030601")
            << 4 << std::string("00 03 19 2A 3F 47 4C 30 33 30 36 30 31 0D 0D 00");
        QTest::newRow("channel record, *?GC020101")
            << 5 << std::string("00 03 19 2A 3F 47 43 30 32 30 31 30 31 0D 0D 00");
    }
    void rowQueriesCarryTheirCarriageReturn() {
        QFETCH(int, write);
        QFETCH(std::string, report);
        QCOMPARE(ReceiveLogger(rig_->context, rig_->link, JoinPath(temp_, "temp03.log"), 3), 0);
        // Writes 4 and 5 are the measurement and the channel record of row 01; they follow the
        // header, the plan, and row 00's measurement and channel in LoggerQueries.
        QVERIFY(rig_->script.written.size() > static_cast<std::size_t>(write));
        QCOMPARE(rig_->script.written[static_cast<std::size_t>(write)], HexReport(report));
    }

    void loggerOfAnUnknownPlan() {
        // A "?" answer to the plan header leaves no channels. The file ends with LOGGER=0 and the
        // column heading, no row query is sent, and the receive still returns 0.
        rig_->answers["*?GC0301"] = "?";
        const QString path = JoinPath(temp_, QStringLiteral("temp03.log"));
        QCOMPARE(ReceiveLogger(rig_->context, rig_->link, path, 3), 0);
        QVERIFY(ReadBytes(path).endsWith(
            "LOGGER TYPE=4\r\n[MEASURES]\r\nLOGGER=0\r\nNUMBER,CHANNEL,FREQUENCY,BANDWIDTH,"
            "OFFSET,MODULATION,ANNEX,SYMBOLRATE,LEVEL,  V/A,  C/N,CHANNEL POWER,  MER,  BER\r\n"));
        QCOMPARE(rig_->Commands(), (std::vector<std::string>{HeaderQuery(3), "*?GC0301"}));
    }

    // Level, V/A, C/N, channel power, MER (C/N digital) and BER of one row, trimmed.
    void rowValues_data() {
        QTest::addColumn<std::string>("measurement");
        QTest::addColumn<std::string>("channel");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("units");
        QTest::addColumn<int>("threshold");
        QTest::addColumn<QString>("values");
        // Levels come in tenths of dBuV: 650 gives 65, and 1234 is shown as ">120". Units 1 and 2
        // shift by 60 and 110, so level 50.0 gives -10 in dBmV and -60 in dBm, and threshold 90
        // gives "<-20" in dBm. Below the threshold the level takes "<" and V/A and C/N stay empty.
        const std::string analog = kAnalogChannel;
        const std::string digital = kDigitalChannel;
        QTest::newRow("analog") << kAnalogMeasure << analog << 4 << 0 << 20 << "65|12|46|||";
        QTest::newRow("analog above the range")
            << Measurement(1234, 123, 455) << analog << 4 << 0 << 20 << ">120|12|46|||";
        QTest::newRow("analog below the threshold: no C/N, no V/A")
            << Measurement(100, 123, 455) << analog << 4 << 0 << 20 << "<20|||||";
        QTest::newRow("dBmV") << Measurement(500, 123, 455) << analog << 4 << 1 << 20
                              << "-10|12|46|||";
        QTest::newRow("dBm") << Measurement(500, 123, 455) << analog << 4 << 2 << 20
                             << "-60|12|46|||";
        QTest::newRow("threshold 90 in dBm")
            << Measurement(500, 123, 455) << analog << 4 << 2 << 90 << "<-20|||||";
        QTest::newRow("V/A above 30")
            << Measurement(650, 400, 455) << analog << 4 << 0 << 20 << "65|>30|46|||";
        QTest::newRow("C/N below 0")
            << Measurement(650, 123, -100) << analog << 4 << 0 << 20 << "65|12|<0|||";
        // Digital values go in the channel power, MER and BER columns, leaving level, V/A and C/N
        // empty; the '>' prefix reaches the MER as ">30".
        QTest::newRow("digital") << kDigitalMeasure << digital << 4 << 0 << 20
                                 << "|||70|>30|2.5E-6";
        QTest::newRow("digital below the threshold with the 8 MHz correction")
            << Measurement(300, 0, 0, '1') << digital << 4 << 0 << 20 << "|||<35||";
        QTest::newRow("MER 16 and less is UL") << Measurement(700, -5706, 690, '1', '>') << digital
                                               << 4 << 0 << 20 << "|||70|UL|2.5E-6";
        QTest::newRow("BER below the smallest") << Measurement(700, 565, 670, '1', '>') << digital
                                                << 4 << 0 << 20 << "|||70|>30|<0.0E-7";
        QTest::newRow("BER above") << Measurement(700, -5770, 670, '1', '>') << digital << 4 << 0
                                   << 20 << "|||70|>30|>2.5E-6";
        QTest::newRow("type 3 has no BER")
            << kDigitalMeasure << digital << 3 << 0 << 20 << "|||70|>30";
        QTest::newRow("type 2: levels only")
            << kDigitalMeasure << digital << 2 << 0 << 20 << "|||70|";
        QTest::newRow("type 2 analog") << kAnalogMeasure << analog << 2 << 0 << 20 << "65||||";
        // With the measured flag at 17 set, every value column is empty.
        QTest::newRow("no measurements")
            << Measurement(650, 123, 455, '0', ' ', '1', '1') << analog << 4 << 0 << 20 << "|||||";
        QTest::newRow("a channel without bandwidth has no correction")
            << Measurement(300, 0, 0, '1') << std::string("*GC43323120E21F01010000D3FEF49A") << 2
            << 0 << 20 << "|||30|";
        QTest::newRow("a comma as prefix cannot split the row")
            << Measurement(650, 123, 455, '0', ',') << analog << 4 << 0 << 20 << "65|12|46|||";
    }
    void rowValues() {
        QFETCH(std::string, measurement);
        QFETCH(std::string, channel);
        QFETCH(int, type);
        QFETCH(int, units);
        QFETCH(int, threshold);
        QFETCH(QString, values);
        LoggerHeader header;
        header.loggerType = type;
        header.unitsCode = units;
        header.thresholdValue = threshold;
        // Row number 9 goes in the first field.
        const std::string line = LoggerRowLine(9, measurement, channel, header);
        QVERIFY(line.ends_with("\n"));
        QStringList fields = QString::fromStdString(line).trimmed().split(',');
        // The field count checks the type's column set, and also that no value, such as a comma
        // prefix, added a separator.
        QCOMPARE(fields.size(), type == 2 ? 10 : type == 3 ? 13 : 14);
        QCOMPARE(fields.first().trimmed(), QStringLiteral("9"));
        // Skipping the first 5 or 8 columns leaves only the measured values.
        fields = fields.mid(type == 2 ? 5 : 8);
        for (QString& field : fields) {
            field = field.trimmed();
        }
        QCOMPARE(fields.join('|'), values);
    }

    void headerFields_data() {
        QTest::addColumn<std::string>("tail");  // characters 29 on
        QTest::addColumn<QString>("units");
        QTest::addColumn<QString>("threshold");
        QTest::addColumn<int>("value");
        // The threshold word is read at position 75, after the 46 filler characters, least
        // significant byte first, so "5A00" gives 90. Shown in the entry's units, 90 becomes 30 in
        // dBmV and -20 in dBm; 60 in dBmV would be 0, and the line is left empty. An entry that
        // ends before 75 and the value 20 both give OFF, with 20 as the value.
        const std::string filler(46, '0');  // positions 29 to 74
        QTest::newRow("the entry does not reach the threshold") << std::string("000002") << "00"
                                                                << "OFF" << 20;
        QTest::newRow("20 is no threshold") << filler + "1400"
                                            << "02"
                                            << "OFF" << 20;
        QTest::newRow("90 dBuV") << filler + "5A00"
                                 << "00"
                                 << "90" << 90;
        QTest::newRow("90 in dBmV") << filler + "5A00"
                                    << "01"
                                    << "30" << 90;
        QTest::newRow("90 in dBm") << filler + "5A00"
                                   << "02"
                                   << "-20" << 90;
        QTest::newRow("60 in dBmV shows nothing") << filler + "3C00"
                                                  << "01"
                                                  << "" << 60;
    }
    void headerFields() {
        QFETCH(std::string, tail);
        QFETCH(QString, units);
        QFETCH(QString, threshold);
        QFETCH(int, value);
        // Positions 13 and 14 hold the units code; plan 12 and presence 1 come before them, and
        // the time and date come after.
        const std::string entry = "*GL7003120102" + units.toStdString() + "14053024122025" + tail;
        const LoggerHeader header = DecodeLoggerHeader(entry);
        QCOMPARE(header.thresholdValue, value);
        QCOMPARE(header.planNumber, 12);
        QCOMPARE(header.presence, 1);
        const QString lines = QString::fromStdString(LoggerHeaderLines(entry));
        QVERIFY2(lines.contains("\nTHRESHOLD LEVEL=" + threshold + "\n"), qPrintable(lines));
        QVERIFY(lines.contains("\nAUDIO FREQUENCY=55.00\n"));
        QVERIFY(lines.startsWith("AUDIO CARRIER SIGNAL=AM\n"));
    }

    void allLoggersIntoOneFile() {
        const QString path = JoinPath(temp_, QStringLiteral("all.log"));
        // A scan of all 55 header queries comes first; then each logger found is received in full,
        // which repeats its header query.
        QCOMPARE(ReceiveAllLoggersOneFile(rig_->context, rig_->link, path), 0);
        QCOMPARE(ReadBytes(path),
                 QByteArray::fromStdString(LoggerBlock("MULTIPLE LOGGER FILE", 3) +
                                           LoggerBlock("MULTIPLE LOGGER FILE", 7)));
        std::vector<std::string> queries;
        for (int n = 0; n < 55; ++n) {
            queries.push_back(HeaderQuery(n));
        }
        for (const int n : {3, 7}) {
            const std::vector<std::string> logger = LoggerQueries(n);
            queries.insert(queries.end(), logger.begin(), logger.end());
        }
        QCOMPARE(rig_->Commands(), queries);
        QCOMPARE(rig_->context.caption, std::string("Receiving All Datalogger"));
        QVERIFY(Contains(rig_->context.texts, "Checking Datalogger 54"));
        QCOMPARE(rig_->context.texts.back(),
                 "Receiving in File : " + ShortenPath(path, 30).toStdString() + " Datalogger 7");
        // Two loggers were found, and both were received.
        QCOMPARE(rig_->context.loggerMaximum, 2);
        QCOMPARE(rig_->context.loggerPosition, 2);
    }

    void allLoggersOneFileEach() {
        QCOMPARE(ReceiveAllLoggersPerFile(rig_->context, rig_->link, temp_), 0);
        // Each logger found gets its own file named after its slot, and the path argument is the
        // folder.
        QCOMPARE(QDir(temp_).entryList(QDir::Files), (QStringList{"temp03.log", "temp07.log"}));
        for (const int n : {3, 7}) {
            const QString name = QStringLiteral("temp0%1.log").arg(n);
            QCOMPARE(ReadBytes(JoinPath(temp_, name)),
                     QByteArray::fromStdString(LoggerBlock("KORVEX-10 SE", n)));
        }
        QCOMPARE(rig_->context.loggerPosition, 2);
    }

    // A logger file that cannot be created stops the receive with a message: the loggers
    // after it would be missing without a word.
    void perLoggerFileThatCannotBeCreatedGives93() {
        // A folder named temp07.log makes that logger's file impossible to create, after logger
        // 3's file is already complete.
        QVERIFY(QDir(temp_).mkpath(QStringLiteral("temp07.log")));
        QCOMPARE(ReceiveAllLoggersPerFile(rig_->context, rig_->link, temp_),
                 err::kUnableToSaveFile);
        QCOMPARE(ReadBytes(JoinPath(temp_, QStringLiteral("temp03.log"))),
                 QByteArray::fromStdString(LoggerBlock("KORVEX-10 SE", 3)));
        // No row of logger 7 is asked for.
        QVERIFY(!AnyStartsWith(rig_->Commands(), "*?GL0706"));
    }

    // Stopped by Cancel or by a query that gets no answer: nothing after it is sent, and only
    // the files that are complete are there.
    void stopsWithoutAFileThatLooksComplete_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<std::string>("at");
        QTest::addColumn<bool>("cancel");
        QTest::addColumn<int>("code");
        QTest::addColumn<QStringList>("files");
        const QStringList none;
        // Each stop point runs once with Cancel and once with a silent instrument; kinds 38 to 41
        // are the index, one logger, all into one file, and one file per logger.
        for (const bool cancel : {true, false}) {
            const int code = cancel ? err::kUserBreak : err::kCommunication;
            const char* how = cancel ? "cancel" : "no answer";
            QTest::addRow("index, %s", how)
                << 38 << std::string("*?GL0900") << cancel << code << none;
            QTest::addRow("one logger, header, %s", how)
                << 39 << HeaderQuery(3) << cancel << code << none;
            QTest::addRow("one logger, plan, %s", how)
                << 39 << std::string("*?GC0301") << cancel << code << none;
            QTest::addRow("one logger, row, %s", how)
                << 39 << std::string("*?GL030601\r") << cancel << code << none;
            QTest::addRow("one logger, channel, %s", how)
                << 39 << std::string("*?GC020101\r") << cancel << code << none;
            QTest::addRow("all in one file, scan, %s", how)
                << 40 << std::string("*?GL0500") << cancel << code << none;
            QTest::addRow("all in one file, second logger, %s", how)
                << 40 << std::string("*?GL070601\r") << cancel << code << none;
            QTest::addRow("file per logger, scan, %s", how)
                << 41 << std::string("*?GL0500") << cancel << code << none;
            // Only this case leaves a file: logger 3 was complete before logger 7's row stopped
            // the receive.
            QTest::addRow("file per logger, second logger, %s", how)
                << 41 << std::string("*?GL070601\r") << cancel << code << QStringList{"temp03.log"};
        }
    }
    void stopsWithoutAFileThatLooksComplete() {
        QFETCH(int, kind);
        QFETCH(std::string, at);
        QFETCH(bool, cancel);
        QFETCH(int, code);
        QFETCH(QStringList, files);
        // Through TransferDriver, the stop shows up as Tick's result and TransferResult instead of
        // as a return value.
        TransferDriver driver(rig_->context, rig_->link, rig_->dirs);
        const QString path = JoinPath(temp_, QStringLiteral("received.log"));
        QCOMPARE(driver.StartWithValue(kind, path, kind == kReceiveLogger ? 3 : kind), 0);
        if (cancel) {
            // Cancel comes while the command at is being sent.
            rig_->PressCancelWhile(driver, at, 0);
        } else {
            // A row or channel query is tried five times.
            rig_->faults[at] = std::deque<Fault>(5, Fault::Silent);
        }
        QCOMPARE(driver.Tick(), kTransferFailed);
        QCOMPARE(driver.TransferResult(), code);
        const std::vector<std::string> commands = rig_->Commands();
        QCOMPARE(commands.back(), at);
        // Only measurement and channel-record queries are repeated after silence, five attempts in
        // all. Header, plan and scan queries are sent once, and a cancelled query is never
        // repeated.
        const bool retried =
            at.starts_with("*?GL0306") || at.starts_with("*?GL0706") || at.starts_with("*?GC02");
        QCOMPARE(std::count(commands.begin(), commands.end(), at), cancel || !retried ? 1 : 5);
        // received.log never appears, so a stopped receive leaves no partial file.
        QCOMPARE(QDir(temp_).entryList(QDir::Files), files);
        if (!files.isEmpty()) {
            QCOMPARE(ReadBytes(JoinPath(temp_, files.first())),
                     QByteArray::fromStdString(LoggerBlock("KORVEX-10 SE", 3)));
        }
    }

    // An answer that arrived empty is no silent instrument: the index line stays empty, a
    // logger without header ends with its LOCATION line, and no logger follows it.
    void emptyAnswersAreTakenAsTheyCame_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<std::string>("file");
        const std::string headerless = kBanner + "DEVICE=%1\r\nLOGGER NUMBER=3\r\nLOCATION=\r\n";
        std::string index = kBanner + "[LOGGERS]\r\n";
        for (int n = 0; n < 55; ++n) {
            index += (n == 7 ? kEntry : n == 3 ? "" : "*?G") + "\r\n";
        }
        QTest::newRow("index") << 38 << index;
        QTest::newRow("one logger")
            << 39 << QString::fromStdString(headerless).arg("KORVEX-12").toStdString();
        QTest::newRow("all in one file")
            << 40 << QString::fromStdString(headerless).arg("MULTIPLE LOGGER FILE").toStdString();
        QTest::newRow("file per logger")
            << 41 << QString::fromStdString(headerless).arg("KORVEX-10 SE").toStdString();
    }
    void emptyAnswersAreTakenAsTheyCame() {
        QFETCH(int, kind);
        QFETCH(std::string, file);
        // The scan of kinds 40 and 41 finds logger 3; its header then comes empty.
        rig_->faults[HeaderQuery(3)] =
            kind == kReceiveAllLoggersOneFile || kind == kReceiveAllLoggersPerFile
                ? std::deque<Fault>{Fault::None, Fault::Empty}
                : std::deque<Fault>{Fault::Empty};
        TransferDriver driver(rig_->context, rig_->link, rig_->dirs);
        const QString path = JoinPath(temp_, QStringLiteral("received.log"));
        QCOMPARE(driver.StartWithValue(kind, path, 3), 0);
        // The transfer succeeds even though the header came back empty.
        QCOMPARE(driver.Tick(), kTransferSucceeded);
        const QString written = kind == kReceiveAllLoggersPerFile
                                    ? JoinPath(temp_, QStringLiteral("temp03.log"))
                                    : path;
        QCOMPARE(ReadBytes(written), QByteArray::fromStdString(file));
        // For kinds 40 and 41 the empty header ends the receive too, so logger 7 is neither asked
        // for nor written.
        QVERIFY(!AnyStartsWith(rig_->Commands(), "*?GL0706"));
        QVERIFY(!QFileInfo::exists(JoinPath(temp_, QStringLiteral("temp07.log"))));
    }

    void emptyMeasurementIsAChannelNotInTheLogger() {
        rig_->faults["*?GL030601\r"] = {Fault::Empty};
        const QString path = JoinPath(temp_, QStringLiteral("temp03.log"));
        QCOMPARE(ReceiveLogger(rig_->context, rig_->link, path, 3), 0);
        const std::vector<std::string> commands = rig_->Commands();
        // The empty measurement is not retried, its channel record is not asked for, and the C21
        // row is missing.
        QCOMPARE(std::count(commands.begin(), commands.end(), std::string("*?GL030601\r")), 1);
        QVERIFY(!AnyStartsWith(commands, "*?GC020101"));
        QVERIFY(!ReadBytes(path).contains("C21 "));
    }

    void cancelDuringThePauseBeforeTheHeaderSendsNothing() {
        TransferDriver driver(rig_->context, rig_->link, rig_->dirs);
        const QString path = JoinPath(temp_, QStringLiteral("temp03.log"));
        driver.StartWithValue(kReceiveLogger, path, 3);
        bool pressed = false;
        // The pump runs while the driver waits, and the first call that finds it busy cancels.
        SetEventPump([&driver, &pressed] {
            if (driver.Busy() && !pressed) {
                pressed = true;
                driver.Cancel();
            }
        });
        QCOMPARE(driver.Tick(), kTransferFailed);
        QCOMPARE(driver.TransferResult(), err::kUserBreak);
        // Cancelling during the pause means no command was written and no file was created.
        QVERIFY(rig_->script.written.empty());
        QVERIFY(!QFileInfo::exists(path));
    }

    // A measurement that comes at the fifth attempt still gives its row.
    void fifthAttemptCounts() {
        // Four silent attempts, then the scripted answer on the fifth, within the five attempts a
        // row query gets.
        rig_->faults["*?GL030601\r"] = std::deque<Fault>(4, Fault::Silent);
        const QString path = JoinPath(temp_, QStringLiteral("temp03.log"));
        QCOMPARE(ReceiveLogger(rig_->context, rig_->link, path, 3), 0);
        QCOMPARE(ReadBytes(path), QByteArray::fromStdString(LoggerBlock("KORVEX-12", 3)));
    }

    void unpluggedGives96() {
        // Only two writes reach the port, so the third header query fails and the index file
        // already begun is gone afterwards.
        rig_->script.unplugAfterWrites = 2;
        const QString path = JoinPath(temp_, QStringLiteral("logger.tlg"));
        QCOMPARE(ReceiveLoggerIndex(rig_->context, rig_->link, path), err::kCommunication);
        QVERIFY(QDir(temp_).entryList(QDir::Files).isEmpty());
    }

    // Nothing is sent when the file (or kind 41's folder) cannot be created.
    void fileThatCannotBeCreated_data() {
        QTest::addColumn<int>("kind");
        for (const int kind : {38, 39, 40, 41}) {
            QTest::addRow("kind %d", kind) << kind;
        }
    }
    void fileThatCannotBeCreated() {
        QFETCH(int, kind);
        // The temporary folder is a file, and the path given is a folder.
        QVERIFY(QDir(temp_).removeRecursively());
        QVERIFY(WriteBytes(temp_, "not a folder"));
        TransferDriver driver(rig_->context, rig_->link, rig_->dirs);
        // For every kind, startDir is given as the file path.
        driver.StartWithValue(kind, rig_->dirs.startDir, 3);
        QCOMPARE(driver.Tick(), kTransferFailed);
        QCOMPARE(driver.TransferResult(), err::kCannotCreateFile);
        // The failure comes before any command is sent.
        QVERIFY(rig_->script.written.empty());
    }

    void fullDiskGives93_data() { fileThatCannotBeCreated_data(); }
    void fullDiskGives93() {
#ifndef Q_OS_UNIX
        QSKIP("the file size limit stands in for a full disk on Unix only");
#endif
        QFETCH(int, kind);
        TransferDriver driver(rig_->context, rig_->link, rig_->dirs);
        driver.StartWithValue(kind, JoinPath(temp_, QStringLiteral("received.log")), 3);
        int result = 0;
        {
            // A 64-byte file size limit, held only for this Tick, stands in for a full disk. The
            // banner alone is longer than 64 bytes, so the file cannot be written whole.
            const FileSizeLimit limit(64);
            result = driver.Tick();
        }
        QCOMPARE(result, kTransferFailed);
        QCOMPARE(driver.TransferResult(), err::kUnableToSaveFile);
        // No file is left behind, not even a partial one.
        QVERIFY(QDir(temp_).entryList(QDir::Files).isEmpty());
    }

  private:
    // Rebuilt by init for every test, so scripted answers and faults never carry over.
    std::unique_ptr<TransferRig> rig_;
    QString temp_;
};

QTEST_GUILESS_MAIN(ReceiveLoggersTest)
#include "test_receive_loggers.moc"
