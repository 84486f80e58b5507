/*
 * Feeds the plan readers and the image builder random and malformed text, and checks that they
 * stay within bounds. Each data row is written to one file. IsChannelPlanFile and LoadPlanFile
 * then run on it, and the loaded plan must keep both its row count and its channel count within
 * kMaxChannels. Next, BuildPlanImage either succeeds or fails. On success, the hex image it writes
 * must pass a layout check, and WritePlanImageRecords must succeed and leave the file ending in a
 * fixed closing record. On failure, WritePlanImageRecords must fail too. The random data comes
 * from a fixed seed, so every run uses the same rows.
 */
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include "base/settings.h"
#include "plans/plan_file.h"
#include "plans/plan_image.h"
#include "support/file_bytes.h"

using namespace korvex;
using namespace korvex::test;

namespace {

// A well-formed group: a header declaring two plans, ORDER(0) with two channel lines and ORDER(1)
// with one. It is used unchanged and also as the seed text for every mutation.
const QByteArray kGoodGroup =
    "#=====================================\r\n"
    "KORVEX Vantage S:    PC REMOTE PROGRAM\r\n"
    "#=====================================\r\n"
    "CHANNEL PLAN(2)\r\n"
    "CHANNEL8(CH--,PAL,FM,5.50,2,0)\r\n"
    "CHANNEL8(EU,PAL,AM,6.00,1,1)\r\n"
    "#=====================================\r\n"
    "ORDER(0)\r\n"
    "1,CH--,47.75,50.50,0.0,8.0,ON,DIGITAL,6875,DVB,QAM16,AUTO,PAL/BG\r\n"
    "2,E5,175.25,178.00,-1.5,7.0,ON,ANALOG,6875,DVB-C,QAM64,10 dB\r\n"
    "#=====================================\r\n"
    "ORDER(1)\r\n"
    "[CHANNELS_OFFSET]\r\n"
    "1,C21,471.25,474.00,0.5,8.0,OFF,DIGITAL,5057,J83-B,QAM256,60 dB,PAL/BG\r\n"
    "#=====================================\r\n";

int Byte(const QByteArray& image, int at) {
    // Returns -1 past the end, so a truncated image fails the address checks instead of reading
    // out of range.
    return image.size() > at ? static_cast<unsigned char>(image[at]) : -1;
}

int Word(const QByteArray& image, int at) {
    // Little-endian 16-bit value: the low byte comes first.
    return Byte(image, at) + 256 * Byte(image, at + 1);
}

// Every table address and the length agree with the plan and channel counts in the image.
bool ImageIsConsistent(const QByteArray& image) {
    // Tables start 22 + 20 * plans bytes in, and each table takes 14 bytes per channel. Take 2
    // plans with 2 and 1 channels: descriptor 0 (at 16) must point at 62 and descriptor 1 (at 36)
    // at 62 + 28 = 90, and the image must be 90 + 14 = 104 bytes.
    const int plans = Byte(image, 14);
    int address = 22 + 20 * plans;
    for (int k = 0; k < plans; ++k) {
        const int descriptor = 16 + 20 * k;
        if (Word(image, descriptor + 8) != address) {
            return false;
        }
        address += 14 * Byte(image, descriptor + 10);
    }
    // The plan count must lie in 1..10, and the image must end exactly where the last table ends,
    // with no spare or missing bytes.
    return plans >= 1 && plans <= 10 && image.size() == address;
}

QByteArray Mutated(QByteArray text, QRandomGenerator& random) {
    // Makes 1 to 4 edits and stops early if the text becomes empty, since bounded(0) on an empty
    // text would be invalid.
    const int changes = 1 + random.bounded(4);
    for (int i = 0; i < changes && !text.isEmpty(); ++i) {
        const int at = random.bounded(static_cast<int>(text.size()));
        switch (random.bounded(3)) {
            case 0:
                text[at] = static_cast<char>(random.bounded(256));
                break;
            case 1:
                text.remove(at, 1 + random.bounded(20));
                break;
            default:
                // Inserts 1 to 3 copies of one of the five characters , ( ) newline 0, which are
                // the separators and digits the parsers key on.
                text.insert(at, QByteArray(1 + random.bounded(3), ",()\n0"[random.bounded(5)]));
        }
    }
    return text;
}

}  // namespace

class PlansGarbageTest : public QObject {
    Q_OBJECT

  private:
    QTemporaryDir dir_;
    WorkDirectories dirs_;

  private slots:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        // Only startDir is set, to the temporary directory; BuildPlanImage and PlanImagePath work
        // from dirs_.
        dirs_.startDir = QDir::toNativeSeparators(dir_.path());
    }

    void garbageNeverBreaksTheReaders_data() {
        QTest::addColumn<QByteArray>("text");
        // The fixed seed yields the same binary block and the same 200 mutations on every run, so
        // a failing row can be reproduced by name.
        QRandomGenerator random(12);
        QByteArray binary(4000, '\0');
        for (char& c : binary) {
            c = static_cast<char>(random.bounded(256));
        }
        QTest::newRow("binary") << binary;
        QTest::newRow("10 000-character line") << QByteArray(10000, 'x');
        // Overlong lines, one huge field list and section headers with nothing after them probe
        // the readers' length and count limits.
        QTest::newRow("10 000 commas") << "[CHANNELS_OFFSET]\n" + QByteArray(10000, ',');
        QTest::newRow("long plan line") << "CHANNEL PLAN(1)\nCHANNEL8(" + QByteArray(10000, ',');
        QTest::newRow("good group, long channel line")
            << QByteArray(kGoodGroup).replace("10 dB", QByteArray(10000, '9'));
        QTest::newRow("sections only") << QByteArray("CHANNEL PLAN(3)\nORDER(0)\n[CHANNELS_\n");
        QTest::newRow("nul bytes") << QByteArray(300, '\0');
        QTest::newRow("good group") << kGoodGroup;
        for (int i = 0; i < 200; ++i) {
            QTest::addRow("mutation %d", i) << Mutated(kGoodGroup, random);
        }
    }
    void garbageNeverBreaksTheReaders() {
        QFETCH(QByteArray, text);
        const QString path = QDir::toNativeSeparators(dir_.filePath("garbage.hex"));
        QVERIFY(WriteBytes(path, text));
        (void)IsChannelPlanFile(path);
        ChannelPlan plan;
        // The plan starts with two default rows, so the bounds below also cover rows the load
        // might keep or add to.
        plan.rows.assign(2, DefaultChannelRow());
        (void)LoadPlanFile(path, plan);
        QVERIFY(plan.rows.size() <= std::size_t{kMaxChannels});
        QVERIFY(plan.channelCount >= 0 && plan.channelCount <= kMaxChannels);

        ImageConverterState state;
        // A return of 1 means the image was built.
        if (BuildPlanImage(state, path, dirs_) == 1) {
            // The image file holds hex text, which is decoded to bytes before its layout is
            // checked.
            const QByteArray image = QByteArray::fromHex(ReadBytes(PlanImagePath(dirs_)));
            QVERIFY(ImageIsConsistent(image));
            QCOMPARE(WritePlanImageRecords(state, path, dirs_), 1);
            // The records are appended to the plan file itself, which must then end with the fixed
            // closing record line.
            QVERIFY(ReadBytes(path).endsWith("*FL:00000001FF\r\n"));
        } else {
            // Once the build has failed, writing records must also report 0.
            QCOMPARE(WritePlanImageRecords(state, path, dirs_), 0);
        }
    }
};

QTEST_GUILESS_MAIN(PlansGarbageTest)
#include "test_plans_garbage.moc"
