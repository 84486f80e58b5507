/*
 * Checks ReadPlan on a catalogue of known-bad plan texts and on several well-formed variants,
 * writing each text to one temporary file and reading it back. For each case, the faults ReadPlan
 * reports are compared with the expected list. The plan it returns is also compared with what
 * LoadPlanFile loads from the same file, through a single joined summary string. initTestCase has
 * to run first because it fixes the one path that every test overwrites. A missing file and a
 * directory must both give no reading at all.
 */
#include <QDir>
#include <QTemporaryDir>
#include <QtTest>
#include <optional>

#include "plans/plan_file.h"
#include "plans/plan_reading.h"
#include "support/bad_plans.h"
#include "support/file_bytes.h"

using namespace korvex;
using namespace korvex::test;

namespace {

// Converts each fault byte-for-byte through Latin-1, so bytes above 127 still compare equal to the
// expected QStringList entries instead of being mangled as UTF-8.
QStringList Texts(const std::vector<std::string>& lines) {
    QStringList texts;
    for (const std::string& line : lines) {
        texts << QString::fromLatin1(line);
    }
    return texts;
}

// Joins the name, audio mode, audio frequency, channel count and every field of every row with
// '|'. One QCOMPARE then covers the whole plan and prints both sides when anything differs.
QString Summary(const ChannelPlan& plan) {
    QStringList parts = {QString::fromStdString(plan.name), QString::fromStdString(plan.audioMode),
                         QString::fromStdString(plan.audioFrequency),
                         QString::number(plan.channelCount)};
    for (const ChannelRow& row : plan.rows) {
        for (const std::string& field : row.fields) {
            parts << QString::fromLatin1(field);
        }
    }
    return parts.join('|');
}

}  // namespace

class PlanReadingTest : public QObject {
    Q_OBJECT

  private:
    QTemporaryDir dir_;
    // Shared by every test; each one overwrites the same file before reading it.
    QString path_;

    // The plan ReadPlan gives must be the one the editor loads, whatever the file.
    void CompareWithTheEditor(const PlanReading& reading) {
        ChannelPlan loaded;
        LoadPlanFile(path_, loaded);
        QCOMPARE(Summary(reading.plan), Summary(loaded));
    }

  private slots:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        path_ = QDir::toNativeSeparators(dir_.filePath("plan.c12"));
    }

    void badPlansAreFound_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QStringList>("faults");
        // One data row per BadPlans entry, named after the entry, so a failure names the bad plan.
        for (const BadPlan& plan : BadPlans()) {
            QTest::newRow(plan.name) << plan.text << plan.faults;
        }
    }
    void badPlansAreFound() {
        QFETCH(QByteArray, text);
        QFETCH(QStringList, faults);
        QVERIFY(WriteBytes(path_, text));
        const std::optional<PlanReading> reading = ReadPlan(path_);
        // A file that opens must give a reading even when it is faulty, because the faults are
        // carried inside the reading.
        QVERIFY(reading);
        QCOMPARE(Texts(reading->faults), faults);
        CompareWithTheEditor(*reading);
    }

    void soundPlansHaveNoFaults_data() {
        QTest::addColumn<QByteArray>("text");
        const QByteArray good = GoodPlanText();
        const QByteArray last =
            "2,C21,471.25,474.00,0.5,8.0,OFF,DIGITAL,5057,J83-B,QAM256,60 dB,PAL/BG";
        QTest::newRow("as saved") << good;
        QTest::newRow("LF line ends") << QByteArray(good).replace("\r\n", "\n");
        QTest::newRow("short form") << QByteArray(good).replace(",60 dB,PAL/BG", ",60 dB");
        QTest::newRow("fields after PAL/BG") << QByteArray(good).replace("PAL/BG", "PAL/BG,x");
        // The line is 70 characters long, so 79 - 70 = 9 spaces are appended, making it exactly
        // 79.
        QTest::newRow("line of 79 characters")
            << QByteArray(good).replace(last, last + QByteArray(79 - last.size(), ' '));
        // chopped(2) drops the last two bytes, which the row name says are the closing line end.
        QTest::newRow("no line feed at the end") << good.chopped(2);
        QTest::newRow("blank lines after the channels") << good + "\r\n\r\n";
        // The plan header's count goes from 2 to 140. The 138 appended rows plus the 2 already
        // present give exactly 140 channel lines.
        QTest::newRow("140 channels")
            << QByteArray(good).replace("5.50,2,1)", "5.50,140,1)") +
                   QByteArray("3,C,47.75,50.50,0.0,8.0,ON,DIGITAL,6875,DVB,QAM16,AUTO\r\n")
                       .repeated(138);
    }
    void soundPlansHaveNoFaults() {
        QFETCH(QByteArray, text);
        QVERIFY(WriteBytes(path_, text));
        const std::optional<PlanReading> reading = ReadPlan(path_);
        QVERIFY(reading);
        QCOMPARE(Texts(reading->faults), QStringList());
        // The number of rows read must match the channel count declared in the header.
        QCOMPARE(static_cast<int>(reading->plan.rows.size()), reading->plan.channelCount);
        CompareWithTheEditor(*reading);
    }

    // A missing file and a directory with the plan suffix must both give std::nullopt.
    void whatCannotBeOpenedIsNoReading() {
        QVERIFY(!ReadPlan(dir_.filePath("absent.c12")));
        QVERIFY(QDir().mkpath(dir_.filePath("folder.c12")));
        QVERIFY(!ReadPlan(dir_.filePath("folder.c12")));
    }
};

QTEST_GUILESS_MAIN(PlanReadingTest)
#include "test_plan_reading.moc"
