/*
 * Checks the hex and decimal text conversions with Qt Test data tables: each _data slot adds named
 * rows, and its twin slot fetches one row at a time and compares the function's result with the
 * expected value. The rows fix how each function treats short, empty, lower-case or foreign input,
 * so a change in one of those edge cases shows up as a failing named row.
 */
#include <QtTest>

#include "base/conversions.h"

using namespace korvex;

class ConversionsTest : public QObject {
    Q_OBJECT

  private slots:
    void hexTexts() {
        QCOMPARE(HexText(5), std::string("05"));
        QCOMPARE(HexText(255), std::string("FF"));
        // A value past one byte grows by whole bytes: 256 needs three hex digits, so a leading
        // zero pads it to "0100", as 5 becomes "05".
        QCOMPARE(HexText(256), std::string("0100"));
        // With false the two bytes of the word swap places, low byte first, so 0x1234 gives
        // "3412"; with true they stay in written order.
        QCOMPARE(HexWordText(0x1234, false), std::string("3412"));
        QCOMPARE(HexWordText(0x1234, true), std::string("1234"));
    }

    void parseHexByte_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("value");
        QTest::newRow("7F") << QByteArray("7F") << 127;
        // ParseHexByte reads each position on its own, and a character it does not take counts as
        // 0: "7f" is 0x70 = 112 and "G1" is 0x01 = 1.
        QTest::newRow("lower case counts 0") << QByteArray("7f") << 112;
        QTest::newRow("G1") << QByteArray("G1") << 1;
        QTest::newRow("FF") << QByteArray("FF") << 255;
        // A missing second digit also counts as 0, so "A" reads as 0xA0 = 160 and an empty text
        // reads as 0.
        QTest::newRow("short") << QByteArray("A") << 160;
        QTest::newRow("empty") << QByteArray() << 0;
    }
    void parseHexByte() {
        QFETCH(QByteArray, text);
        QFETCH(int, value);
        QCOMPARE(ParseHexByte(text.toStdString()), value);
    }

    // Unlike the instrument's reading, a byte taken from a record or a command is either two
    // digits of either case or no byte at all.
    void hexByteValue_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("value");  // -1: no byte
        QTest::newRow("7F") << QByteArray("7F") << 127;
        QTest::newRow("lower case") << QByteArray("7f") << 127;
        // Only the first two characters count, so "0A9" is 0x0A = 10.
        QTest::newRow("only the first two") << QByteArray("0A9") << 10;
        QTest::newRow("G1") << QByteArray("G1") << -1;
        QTest::newRow("short") << QByteArray("A") << -1;
    }
    void hexByteValue() {
        QFETCH(QByteArray, text);
        QFETCH(int, value);
        QCOMPARE(HexByteValue(text.toStdString()).value_or(-1), value);
    }

    void decodeHexNumber_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("order");
        QTest::addColumn<double>("value");
        // Order 1 reads the bytes low first, so "FF7F" is 0x7FFF = 32767; order 0 reads 0xFF7F,
        // which is -129 as a signed 16-bit kind.
        QTest::newRow("signed little") << QByteArray("FF7F") << 10 << 1 << 32767.0;
        QTest::newRow("signed big") << QByteArray("FF7F") << 10 << 0 << -129.0;
        QTest::newRow("unsigned 16") << QByteArray("FFFF") << 11 << 0 << 65535.0;
        QTest::newRow("signed 32") << QByteArray("FFFFFFFF") << 12 << 1 << -1.0;
        QTest::newRow("unsigned 32") << QByteArray("FFFFFFFF") << 13 << 0 << 4294967295.0;
        QTest::newRow("audio 5.50") << QByteArray("5800") << 10 << 1 << 88.0;
        // The missing digit counts as 0, so "5" becomes the byte 0x50 = 80.
        QTest::newRow("short text") << QByteArray("5") << 10 << 1 << 80.0;
        // Order 2 yields 0.0, while kind 14 yields -1.0.
        QTest::newRow("other order") << QByteArray("FF7F") << 10 << 2 << 0.0;
        QTest::newRow("other kind") << QByteArray("FF7F") << 14 << 1 << -1.0;
    }
    void decodeHexNumber() {
        QFETCH(QByteArray, text);
        QFETCH(int, kind);
        QFETCH(int, order);
        QFETCH(double, value);
        QCOMPARE(DecodeHexNumber(text.toStdString(), kind, order), value);
    }

    void parseDecimal_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<double>("value");
        QTest::newRow("integer") << QByteArray("471") << true << 471.0;
        QTest::newRow("leading point") << QByteArray(".5") << true << 0.5;
        QTest::newRow("trailing point") << QByteArray("8.") << true << 8.0;
        QTest::newRow("negative") << QByteArray("-2.1") << true << -2.1;
        // Blanks around the number are accepted, and so is a bare leading or trailing point; a
        // comma, an exponent, a second point or an empty text gives no value.
        QTest::newRow("blanks") << QByteArray(" 12 ") << true << 12.0;
        QTest::newRow("empty") << QByteArray() << false << 0.0;
        QTest::newRow("two points") << QByteArray("1.2.3") << false << 0.0;
        QTest::newRow("letters") << QByteArray("abc") << false << 0.0;
        QTest::newRow("comma") << QByteArray("5,50") << false << 0.0;
        QTest::newRow("exponent") << QByteArray("1e5") << false << 0.0;
    }
    void parseDecimal() {
        QFETCH(QByteArray, text);
        QFETCH(bool, valid);
        QFETCH(double, value);
        const auto parsed = ParseDecimal(text.toStdString());
        QCOMPARE(parsed.has_value(), valid);
        if (valid) {
            QCOMPARE(*parsed, value);
        }
    }

    void formatFixed_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("two") << 471.0 << 2 << QByteArray("471.00");
        QTest::newRow("one") << 8.0 << 1 << QByteArray("8.0");
        QTest::newRow("none") << 6875.4 << 0 << QByteArray("6875");
        // Halves round away from zero: 0.125, exact in binary, gives 0.13, and -1.25 gives -1.3.
        QTest::newRow("half up") << 0.125 << 2 << QByteArray("0.13");
        QTest::newRow("half away from zero") << -1.25 << 1 << QByteArray("-1.3");
        // A negative value that rounds to zero prints without a minus sign.
        QTest::newRow("no negative zero") << -0.001 << 2 << QByteArray("0.00");
    }
    void formatFixed() {
        QFETCH(double, value);
        QFETCH(int, decimals);
        QFETCH(QByteArray, text);
        QCOMPARE(QByteArray::fromStdString(FormatFixed(value, decimals)), text);
    }

    void carrierFrequency_data() {
        QTest::addColumn<QByteArray>("frequency");
        QTest::addColumn<QByteArray>("bandwidth");
        QTest::addColumn<bool>("toCarrier");
        QTest::addColumn<QByteArray>("result");
        // At bandwidth 8 the two directions differ by 2.75 from the input: 474.00 gives 476.75 to
        // the centre and 471.25 to the carrier.
        QTest::newRow("to centre")
            << QByteArray("474.00") << QByteArray("8.00") << false << QByteArray("476.75");
        QTest::newRow("to carrier")
            << QByteArray("474.00") << QByteArray("8.00") << true << QByteArray("471.25");
        // The frequency may have no decimals and the bandwidth one: "50.50" gives 47.75 and "480"
        // gives 477.25, each 2.75 lower.
        QTest::newRow("default channel")
            << QByteArray("50.50") << QByteArray("8.0") << true << QByteArray("47.75");
        QTest::newRow("480 at 8 MHz")
            << QByteArray("480") << QByteArray("8.0") << true << QByteArray("477.25");
    }
    void carrierFrequency() {
        QFETCH(QByteArray, frequency);
        QFETCH(QByteArray, bandwidth);
        QFETCH(bool, toCarrier);
        QFETCH(QByteArray, result);
        QCOMPARE(QByteArray::fromStdString(CarrierFrequencyText(
                     frequency.toStdString(), bandwidth.toStdString(), toCarrier)),
                 result);
    }
};

QTEST_GUILESS_MAIN(ConversionsTest)
#include "test_conversions.moc"
