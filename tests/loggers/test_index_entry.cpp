/*
 * Checks how a single index entry is decoded. A slot is built from '0' characters with field texts
 * placed at fixed positions, and the decoder's text and number are compared per field. Decoding
 * goes through DecodeIndexField; IndexEntryLoggerType and IndexEntryPlanNumber read the logger
 * type and the plan number. Entries that are shorter than a full one check that a field running
 * past the end is decoded in part or counts as absent.
 */
#include <QtTest>
#include <initializer_list>
#include <string>
#include <utility>

#include "loggers/index_entry.h"

using namespace korvex;

namespace {

// A full-length entry of '0' characters with the given texts placed at their positions.
QByteArray Entry(std::initializer_list<std::pair<int, const char*>> fields,
                 int length = static_cast<int>(kFullIndexEntryLength)) {
    // The '0' fill means every field not placed here reads as zero, which is why "threshold of 0
    // dBuV" can use an empty field list.
    QByteArray entry(length, '0');
    for (const auto& [position, text] : fields) {
        entry.replace(position, static_cast<int>(std::strlen(text)), text);
    }
    // A text placed near the end can push the array past length, and left() trims it back, so the
    // length argument always sets the size of the result.
    return entry.left(length);
}

// Hands the bytes over as a view without a copy; the view is only valid while the QByteArray stays
// alive and unchanged.
std::string_view View(const QByteArray& bytes) {
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

}  // namespace

class IndexEntryTest : public QObject {
    Q_OBJECT

  private slots:
    void decodesFields_data() {
        QTest::addColumn<QByteArray>("entry");
        QTest::addColumn<int>("field");
        QTest::addColumn<int>("units");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("number");
        // The data columns are plain ints, so each IndexField is cast here and cast back in
        // decodesFields.
        const int time = static_cast<int>(IndexField::Time);
        const int date = static_cast<int>(IndexField::Date);
        const int carrier = static_cast<int>(IndexField::AudioCarrier);
        const int units = static_cast<int>(IndexField::Units);
        const int audio = static_cast<int>(IndexField::AudioFrequency);
        const int threshold = static_cast<int>(IndexField::Threshold);
        const int presence = static_cast<int>(IndexField::Presence);

        // Presence is the two characters at position 9, and only its number is checked, never any
        // text.
        QTest::newRow("empty slot") << Entry({{9, "00"}}) << presence << 0 << "" << 0;
        QTest::newRow("logger present") << Entry({{9, "01"}}) << presence << 0 << "" << 1;
        QTest::newRow("lower-case hex counts 0") << Entry({{9, "a1"}}) << presence << 0 << "" << 1;
        // Time sits at position 15 as hhmmss and comes back split by colons, so 140530 becomes
        // 14:05:30.
        QTest::newRow("time") << Entry({{15, "140530"}}) << time << 0 << "14:05:30" << 0;
        QTest::newRow("date") << Entry({{21, "24122026"}}) << date << 0 << "24/12/2026" << 0;
        QTest::newRow("FM") << Entry({{11, "01"}}) << carrier << 0 << "FM" << 0;
        QTest::newRow("AM after a blank") << Entry({{11, " 2"}}) << carrier << 0 << "AM" << 0;
        QTest::newRow("unknown carrier") << Entry({{11, "03"}}) << carrier << 0 << "" << 0;
        QTest::newRow("dBuV") << Entry({{13, "00"}}) << units << 0 << "dBuV" << 0;
        QTest::newRow("dBmV") << Entry({{13, "01"}}) << units << 0 << "dBmV" << 1;
        QTest::newRow("dBm") << Entry({{13, "02"}}) << units << 0 << "dBm" << 2;
        QTest::newRow("unknown units") << Entry({{13, "07"}}) << units << 0 << "" << 7;
        QTest::newRow("no digit") << Entry({{13, "x2"}}) << units << 0 << "dBuV" << 0;
        // The audio frequency is four characters at position 3, and these rows pin the decoded
        // text: 5800 gives 5.50, 7003 gives 55.00, and FFFF gives a negative value.
        QTest::newRow("audio 5.50") << Entry({{3, "5800"}}) << audio << 0 << "5.50" << 0;
        QTest::newRow("audio 55.00") << Entry({{3, "7003"}}) << audio << 0 << "55.00" << 0;
        QTest::newRow("audio negative") << Entry({{3, "FFFF"}}) << audio << 0 << "-0.06" << 0;
        // A threshold of 20, the first two hex digits 14, reads OFF in all three unit codes.
        for (int code : {0, 1, 2}) {
            QTest::addRow("threshold 20 in units %d", code)
                << Entry({{75, "1400"}}) << threshold << code << "OFF" << 20;
        }
        // The number is the first two characters at position 75 read as hex (5A is 90), and the
        // text depends on the unit code: 90 in dBuV, 90 - 60 = 30 in dBmV, 90 - 110 = -20 in dBm.
        QTest::newRow("threshold 90 dBuV") << Entry({{75, "5A00"}}) << threshold << 0 << "90" << 90;
        QTest::newRow("threshold 90 dBmV") << Entry({{75, "5A00"}}) << threshold << 1 << "30" << 90;
        QTest::newRow("threshold 90 dBm") << Entry({{75, "5A00"}}) << threshold << 2 << "-20" << 90;
        // 3C is 60, and 60 - 60 gives 0 dBmV, which is shown as an empty text and not "0".
        QTest::newRow("threshold 0 dBmV shows nothing")
            << Entry({{75, "3C00"}}) << threshold << 1 << "" << 60;
        // The all-'0' field gives 0, and in dBm this is 0 - 110 = -110.
        QTest::newRow("threshold of 0 dBuV") << Entry({}) << threshold << 2 << "-110" << 0;
        // One answer report carries 59 characters: the threshold is not there.
        QTest::newRow("threshold beyond one report")
            << Entry({{13, "02"}}, 59) << threshold << 2 << "OFF" << kNoThreshold;
        // The threshold needs positions 75 to 78, so an entry of length 78 lacks its last
        // character and counts as absent: the text is OFF and the number is kNoThreshold.
        QTest::newRow("threshold cut short")
            << Entry({{75, "5A00"}}, 78) << threshold << 0 << "OFF" << kNoThreshold;
        // With length 18 only "140" of the time is there: hours 14, minutes "0" and empty seconds,
        // which gives 14:0:.
        QTest::newRow("time cut short") << Entry({{15, "140530"}}, 18) << time << 0 << "14:0:" << 0;
        // An empty answer has no position 9 at all, and presence then decodes to 0 rather than
        // failing.
        QTest::newRow("presence of an empty answer") << QByteArray() << presence << 0 << "" << 0;
    }
    void decodesFields() {
        QFETCH(QByteArray, entry);
        QFETCH(int, field);
        QFETCH(int, units);
        QFETCH(QString, text);
        QFETCH(int, number);
        // The units argument only changes the threshold text; the other fields ignore it.
        const IndexFieldValue value =
            DecodeIndexField(View(entry), static_cast<IndexField>(field), units);
        QCOMPARE(QString::fromStdString(value.text), text);
        QCOMPARE(value.number, number);
    }

    void loggerTypeAndPlan_data() {
        QTest::addColumn<QByteArray>("entry");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("plan");
        // The plan number is the two characters at position 7, and the single character at 34
        // picks the type: 1 gives 3 and 2 gives 4.
        QTest::newRow("type 3, plan 4") << Entry({{7, "04"}, {34, "1"}}) << 3 << 4;
        QTest::newRow("type 4, plan 12") << Entry({{7, "12"}, {34, "2"}}) << 4 << 12;
        // A blank before the plan digit is accepted, and a type character other than 1 or 2 falls
        // back to type 2.
        QTest::newRow("any other type is 2") << Entry({{7, " 7"}, {34, "9"}}) << 2 << 7;
        // An eight-character entry ends before position 34, so the type is 2 and the lone "3" at
        // position 7 is still read as plan 3.
        QTest::newRow("short entry") << Entry({{7, "3"}}, 8) << 2 << 3;
    }
    void loggerTypeAndPlan() {
        QFETCH(QByteArray, entry);
        QFETCH(int, type);
        QFETCH(int, plan);
        QCOMPARE(IndexEntryLoggerType(View(entry)), type);
        QCOMPARE(IndexEntryPlanNumber(View(entry)), plan);
    }
};

QTEST_GUILESS_MAIN(IndexEntryTest)
#include "test_index_entry.moc"
