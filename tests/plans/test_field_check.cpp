/*
 * Table-driven tests of the channel-field checks. FieldCheckKind maps a grid column to a kind of
 * check, CheckChannelField returns 0 for accepted text or a nonzero code for the kind's rejection,
 * and FormatChannelField rewrites a number into the form stored for its kind. Each _data slot
 * lists rows, and QtTest runs each row through the matching slot, which fetches the columns by
 * name. The rows pin the boundaries: both ends of each range pass and the first value beyond
 * fails.
 */
#include <QtTest>
#include <string>

#include "plans/channel_plan.h"
#include "plans/field_check.h"

using namespace korvex;

class FieldCheckTest : public QObject {
    Q_OBJECT

  private slots:
    // Enums are passed as int, so one column type serves every row.
    void kindOfEachColumn_data() {
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("kind");
        QTest::newRow("Name") << int(kNameColumn) << int(kNameCheck);
        QTest::newRow("F.Anlg") << int(kAnalogFrequencyColumn) << int(kFrequencyCheck);
        QTest::newRow("F.Dig") << int(kDigitalFrequencyColumn) << int(kFrequencyCheck);
        QTest::newRow("Offset") << int(kOffsetColumn) << int(kOffsetCheck);
        QTest::newRow("BW") << int(kBandwidthColumn) << int(kBandwidthCheck);
        // Status, mode, system, modulation and attenuator take no check.
        QTest::newRow("Status") << int(kStatusColumn) << int(kNoCheck);
        QTest::newRow("Mode") << int(kModeColumn) << int(kNoCheck);
        QTest::newRow("S.R.") << int(kSymbolRateColumn) << int(kSymbolRateCheck);
        QTest::newRow("System") << int(kSystemColumn) << int(kNoCheck);
        QTest::newRow("Mod") << int(kModulationColumn) << int(kNoCheck);
        QTest::newRow("Att.") << int(kAttenuatorColumn) << int(kNoCheck);
        // Column 0, the row numbers, is not checked either.
        QTest::newRow("row numbers") << 0 << int(kNoCheck);
    }
    void kindOfEachColumn() {
        QFETCH(int, column);
        QFETCH(int, kind);
        QCOMPARE(FieldCheckKind(column), kind);
    }

    void check_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("code");
        // Frequencies from 5 to 1005 pass with both ends included; one hundredth beyond either end
        // fails with the frequency code.
        QTest::newRow("frequency 1005") << int(kFrequencyCheck) << QByteArray("1005") << 0;
        QTest::newRow("frequency 5") << int(kFrequencyCheck) << QByteArray("5") << 0;
        QTest::newRow("frequency 1005.01") << int(kFrequencyCheck) << QByteArray("1005.01") << -34;
        QTest::newRow("frequency 4.99") << int(kFrequencyCheck) << QByteArray("4.99") << -34;
        // Empty text, a second decimal point and letters are all refused as not a number.
        QTest::newRow("frequency empty") << int(kFrequencyCheck) << QByteArray("") << -34;
        QTest::newRow("frequency 1.2.3") << int(kFrequencyCheck) << QByteArray("1.2.3") << -34;
        QTest::newRow("frequency abc") << int(kFrequencyCheck) << QByteArray("abc") << -34;
        // Offsets pass from -2 to 2; -2.1 and a lone point fail with their own code.
        QTest::newRow("offset -2") << int(kOffsetCheck) << QByteArray("-2") << 0;
        QTest::newRow("offset 2") << int(kOffsetCheck) << QByteArray("2") << 0;
        QTest::newRow("offset -2.1") << int(kOffsetCheck) << QByteArray("-2.1") << -213;
        QTest::newRow("offset .") << int(kOffsetCheck) << QByteArray(".") << -213;
        // Bandwidth passes from 0.3 to 9.9, so 10 already fails.
        QTest::newRow("bandwidth 0.3") << int(kBandwidthCheck) << QByteArray("0.3") << 0;
        QTest::newRow("bandwidth 9.9") << int(kBandwidthCheck) << QByteArray("9.9") << 0;
        QTest::newRow("bandwidth 0.29") << int(kBandwidthCheck) << QByteArray("0.29") << -43;
        QTest::newRow("bandwidth 10") << int(kBandwidthCheck) << QByteArray("10") << -43;
        QTest::newRow("bandwidth empty") << int(kBandwidthCheck) << QByteArray("") << -43;
        // Symbol rates pass from 1000 to 7200, both ends included; a malformed number fails with
        // the same code.
        QTest::newRow("symbol rate 999") << int(kSymbolRateCheck) << QByteArray("999") << -71;
        QTest::newRow("symbol rate 1000") << int(kSymbolRateCheck) << QByteArray("1000") << 0;
        QTest::newRow("symbol rate 7200") << int(kSymbolRateCheck) << QByteArray("7200") << 0;
        QTest::newRow("symbol rate 7201") << int(kSymbolRateCheck) << QByteArray("7201") << -71;
        QTest::newRow("symbol rate 1.2.3") << int(kSymbolRateCheck) << QByteArray("1.2.3") << -71;
        // Names of up to four letters, digits, hyphens, underscores and blanks pass; CH-10 fails
        // on its length alone.
        QTest::newRow("name CH-1") << int(kNameCheck) << QByteArray("CH-1") << 0;
        QTest::newRow("name a_ Z") << int(kNameCheck) << QByteArray("a_ Z") << 0;
        QTest::newRow("name CH-10") << int(kNameCheck) << QByteArray("CH-10") << -33;
        QTest::newRow("name empty") << int(kNameCheck) << QByteArray("") << -33;
        // A point and a comma are refused; a comma would split the comma-separated channel lines
        // of a plan file.
        QTest::newRow("name C.1") << int(kNameCheck) << QByteArray("C.1") << -33;
        QTest::newRow("name C,1") << int(kNameCheck) << QByteArray("C,1") << -33;
        // A byte above 127 is refused as well.
        QTest::newRow("name 8-bit") << int(kNameCheck) << QByteArray("C\xe9") << -33;
        // kNoCheck accepts any text.
        QTest::newRow("no check") << int(kNoCheck) << QByteArray("anything") << 0;
    }
    void check() {
        QFETCH(int, kind);
        QFETCH(QByteArray, text);
        QFETCH(int, code);
        // toStdString keeps the raw bytes, including the byte above 127.
        QCOMPARE(CheckChannelField(kind, text.toStdString()), code);
    }

    void format_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("formatted");
        // Frequencies get two decimals, so a whole number gains .00.
        QTest::newRow("F.Dig 471")
            << int(kFrequencyCheck) << QByteArray("471") << QByteArray("471.00");
        // 471.125 is exact in binary, so rounding to 471.13 shows that a half goes up rather than
        // to even.
        QTest::newRow("F.Dig half up")
            << int(kFrequencyCheck) << QByteArray("471.125") << QByteArray("471.13");
        // Bandwidth keeps one decimal; 8.25, also exact, becomes 8.3.
        QTest::newRow("BW 8") << int(kBandwidthCheck) << QByteArray("8") << QByteArray("8.0");
        QTest::newRow("BW half up")
            << int(kBandwidthCheck) << QByteArray("8.25") << QByteArray("8.3");
        // A missing leading zero is added.
        QTest::newRow("offset .5") << int(kOffsetCheck) << QByteArray(".5") << QByteArray("0.5");
        // Negative halves round away from zero: -1.25 gives -1.3.
        QTest::newRow("offset -1.25")
            << int(kOffsetCheck) << QByteArray("-1.25") << QByteArray("-1.3");
        // A value that rounds to zero loses its minus sign.
        QTest::newRow("offset -0.01")
            << int(kOffsetCheck) << QByteArray("-0.01") << QByteArray("0.0");
        // Symbol rate is a whole number: 6875.5 rounds up to 6876.
        QTest::newRow("S.R. 6875.5")
            << int(kSymbolRateCheck) << QByteArray("6875.5") << QByteArray("6876");
        // Text that is not a number comes back unchanged, as do names and unchecked fields.
        QTest::newRow("not a number")
            << int(kFrequencyCheck) << QByteArray("1.2.3") << QByteArray("1.2.3");
        QTest::newRow("name unchanged") << int(kNameCheck) << QByteArray("ab") << QByteArray("ab");
        QTest::newRow("no check") << int(kNoCheck) << QByteArray("8") << QByteArray("8");
    }
    void format() {
        QFETCH(int, kind);
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, formatted);
        QCOMPARE(QByteArray::fromStdString(FormatChannelField(kind, text.toStdString())),
                 formatted);
    }
};

// No GUI is needed, so the test runs under a QCoreApplication.
QTEST_GUILESS_MAIN(FieldCheckTest)
#include "test_field_check.moc"
