/*
 * Tests the two-step conversion of a transmit group file. BuildPlanImage writes the image as hex
 * text to temp/send.pro and fills an ImageConverterState; WritePlanImageRecords then turns that
 * image into "*FL:" records that replace the group file's text. Convert writes the group text,
 * runs the build, and runs the record writer only when the build returns 1. TransmitGroup builds
 * group files from PlanBlocks, so a test can vary counts, plan lines or channel lines one at a
 * time. Exact image and record bytes are compared, addresses are checked against the byte layout,
 * the records are read back with the srecord tools when they are installed, and malformed input
 * must leave no image and an unchanged group file.
 */
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include "base/settings.h"
#include "plans/plan_image.h"
#include "support/file_bytes.h"

using namespace korvex;
using namespace korvex::test;

namespace {

const QByteArray kSeparator = "#=====================================\r\n";
// The default channel row as line number 1, with PAL/BG, as a plan file stores it.
const QByteArray kDefaultChannel =
    "1,CH--,47.75,50.50,0.0,8.0,ON,DIGITAL,6875,DVB,QAM16,AUTO,PAL/BG";

// One plan: its CHANNEL8 line and the channel lines that go under its ORDER block.
struct PlanBlock {
    QByteArray planLine;
    QByteArrayList channels;
};

// The transmit group file as the group editor merges it.
QByteArray TransmitGroup(const QList<PlanBlock>& plans) {
    // The header with its plan count comes first, then all plan lines together. After that, each
    // plan gets an ORDER(i) block, numbered from 0, holding its channel lines, and every part is
    // closed by the separator.
    QByteArray text = kSeparator + "KORVEX Vantage S:    PC REMOTE PROGRAM\r\n" + kSeparator;
    text += "CHANNEL PLAN(" + QByteArray::number(plans.size()) + ")\r\n";
    for (const PlanBlock& plan : plans) {
        text += plan.planLine + "\r\n";
    }
    text += kSeparator;
    for (qsizetype i = 0; i < plans.size(); ++i) {
        text += "ORDER(" + QByteArray::number(i) + ")\r\n";
        for (const QByteArray& channel : plans[i].channels) {
            text += channel + "\r\n";
        }
        text += kSeparator;
    }
    return text;
}

PlanBlock DefaultPlan(int position, int channels) {
    // DefaultPlan(1, 5) gives CHANNEL8(P1,PAL,FM,5.50,5,1) with five default channel lines; the
    // last field is the position.
    PlanBlock plan{"CHANNEL8(P" + QByteArray::number(position) + ",PAL,FM,5.50," +
                       QByteArray::number(channels) + "," + QByteArray::number(position) + ")",
                   {}};
    for (int i = 0; i < channels; ++i) {
        plan.channels << kDefaultChannel;
    }
    return plan;
}

QByteArrayList Lines(const QByteArray& text) {
    QByteArrayList lines = text.split('\n');
    // Splitting text that ends in LF leaves an empty last entry. Each line keeps its CR, which is
    // why expected lines end in \r.
    if (!lines.isEmpty() && lines.last().isEmpty()) {
        lines.removeLast();
    }
    return lines;
}

}  // namespace

class PlanImageTest : public QObject {
    Q_OBJECT

  private:
    QTemporaryDir dir_;
    // Only startDir is set; the image goes under it.
    WorkDirectories dirs_;
    // temp.hex inside dir_; it holds the group text before a conversion and the records after it.
    QString groupPath_;

    // Builds image and records from `text`; the records land in groupPath_.
    int Convert(const QByteArray& text, ImageConverterState& state) {
        // QVERIFY returns without a value, which this int function cannot do, so the failure is
        // raised by hand and 0 is returned.
        if (!WriteBytes(groupPath_, text)) {
            QTest::qFail("the group file cannot be written", __FILE__, __LINE__);
            return 0;
        }
        const int built = BuildPlanImage(state, groupPath_, dirs_);
        // Records are written only when the build gave 1; any other result is passed on, so the
        // caller's compare fails.
        return built == 1 ? WritePlanImageRecords(state, groupPath_, dirs_) : built;
    }

    QByteArray Image() const { return ReadBytes(PlanImagePath(dirs_)); }

  private slots:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        dirs_.startDir = QDir::toNativeSeparators(dir_.path());
        groupPath_ = QDir::toNativeSeparators(dir_.filePath("temp.hex"));
    }

    void imageLivesInTheTempWorkDirectory() {
        // The image sits under startDir in temp, named send.pro.
        QCOMPARE(PlanImagePath(dirs_), QDir::toNativeSeparators(dir_.path() + "/temp/send.pro"));
    }

    void workedExampleByteForByte() {
        const QByteArray fixture =
            ReadBytes(QStringLiteral(KORVEX_TEST_FIXTURES "/worked_example.hex"));
        QVERIFY(!fixture.isEmpty());
        ImageConverterState state;
        QCOMPARE(Convert(fixture, state), 1);
        // 112 hex digits, that is 56 bytes, must be laid down exactly.
        QCOMPARE(Image(), QByteArray("43414E414C49545A4143490000000100"
                                     "43482D2D000020202A000110260201005004FFFF"
                                     "01000101FFFF"
                                     "43482D2D6A05010150FF0000DB1A"));
        // The data records carry 16, 16, 16 and then 8 bytes: 3 × 16 + 8 = 56, the whole image.
        // One record comes before the data and the end record closes the file.
        QCOMPARE(ReadBytes(groupPath_),
                 QByteArray("*FL:0200000280007C\r\n"
                            "*FL:1000000043414E414C49545A4143490000000100CC\r\n"
                            "*FL:1000100043482D2D000020202A0001102602010057\r\n"
                            "*FL:100020005004FFFF01000101FFFF43482D2D6A0529\r\n"
                            "*FL:08003000010150FF0000DB1A82\r\n"
                            "*FL:00000001FF\r\n"));
        QCOMPARE(state.nextAddress, 42);
        QCOMPARE(state.previousCount, 1);
    }

    void channelRecord_data() {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QByteArray>("record");
        QTest::newRow("analog, negative offset sets bit 15")
            << QByteArray("1,E5,175.25,178.00,-1.5,7.0,ON,ANALOG,6875,DVB-C,QAM64,10 dB,PAL/BG")
            << QByteArray("45352020620D010046FF126ADB9A");
        QTest::newRow("digital, positive offset")
            << QByteArray("1,C21,471.25,474.00,0.5,8.0,OFF,DIGITAL,5057,J83-B,QAM256,60 dB,PAL/BG")
            << QByteArray("43323120E21F000150FF6732C113");
        // Without the trailing PAL/BG the record is the same as in the first row.
        QTest::newRow("attenuator ends the line")
            << QByteArray("1,E5,175.25,178.00,-1.5,7.0,ON,ANALOG,6875,DVB-C,QAM64,10 dB")
            << QByteArray("45352020620D010046FF126ADB9A");
        QTest::newRow("70 dB is OR-ed in")
            << QByteArray("1,C21,471.25,474.00,0.5,8.0,OFF,DIGITAL,5057,J83-B,QAM256,70 dB,PAL/BG")
            << QByteArray("43323120E21F000150FF6832C113");
        QTest::newRow("DVB-T QAM128")
            << QByteArray("1,T1,471.25,474.00,0.0,8.0,ON,DIGITAL,6875,DVB-T,QAM128,AUTO")
            << QByteArray("54312020E21F010150FFD800DB1A");
        // Lower-case texts give other bytes than upper-case ones, so the texts are matched with
        // case.
        QTest::newRow("texts compared with case")
            << QByteArray("1,CH--,47.75,50.50,0.0,8.0,on,digital,6875,J83-b,qam64,auto")
            << QByteArray("43482D2D6A05000050FF0000DB1A");
        // Only the first four characters of CH-10 reach the record.
        QTest::newRow("name cut to four")
            << QByteArray("1,CH-10,47.75,50.50,0.0,8.0,ON,DIGITAL,6875,DVB,QAM16,AUTO")
            << QByteArray("43482D316A05010150FF0000DB1A");
        // -0.001 is below a hundredth and is encoded as no offset.
        QTest::newRow("offset below a hundredth is none")
            << QByteArray("1,CH--,47.75,50.50,-0.001,8.0,ON,DIGITAL,6875,DVB,QAM16,AUTO")
            << QByteArray("43482D2D6A05010150FF0000DB1A");
        // 20000.9 does not fit in 14 bits, and only those bits are kept.
        QTest::newRow("symbol rate keeps 14 bits")
            << QByteArray("1,CH--,47.75,50.50,0.0,8.0,ON,DIGITAL,20000.9,DVB,QAM16,AUTO")
            << QByteArray("43482D2D6A05010150FF0000200E");
    }
    void channelRecord() {
        QFETCH(QByteArray, line);
        QFETCH(QByteArray, record);
        ImageConverterState state;
        QCOMPARE(Convert(TransmitGroup({{"CHANNEL8(CH--,PAL,FM,5.50,1,0)", {line}}}), state), 1);
        // With one channel, its record ends the image: the last 28 hex digits, 14 bytes.
        QCOMPARE(Image().right(28), record);
    }

    void descriptorAudio_data() {
        QTest::addColumn<QByteArray>("planLine");
        QTest::addColumn<QByteArray>("descriptor");
        QTest::newRow("AM, five-letter name") << QByteArray("CHANNEL8(ABCDE,PAL,AM,6.00,1,0)")
                                              << QByteArray(
                                                     "4142434445002020"
                                                     "2A000110"
                                                     "5802"
                                                     "02005004FFFF");
        // A lower-case fm is not taken as a known audio mode.
        QTest::newRow("unknown audio mode") << QByteArray("CHANNEL8(X,PAL,fm,4.50,1,0)")
                                            << QByteArray(
                                                   "5800000000002020"
                                                   "2A000110"
                                                   "C201"
                                                   "00005004FFFF");
    }
    void descriptorAudio() {
        QFETCH(QByteArray, planLine);
        QFETCH(QByteArray, descriptor);
        ImageConverterState state;
        QCOMPARE(Convert(TransmitGroup({{planLine, {kDefaultChannel}}}), state), 1);
        // The descriptor follows the 16 leading bytes: 20 bytes starting at hex digit 32.
        QCOMPARE(Image().mid(32, 40), descriptor);
    }

    void twoPlansGetTheirTableAddresses() {
        ImageConverterState state;
        QCOMPARE(Convert(TransmitGroup({DefaultPlan(0, 3), DefaultPlan(1, 5)}), state), 1);
        const QByteArray image = Image();
        // 16 leading bytes + 2 descriptors of 20 + a 6-byte block + 8 channels of 14 = 174 bytes.
        QCOMPARE(image.size(), 2 * 174);
        // Byte 8 of each descriptor starts its table address and count. The first table is at 16 +
        // 2 × 20 + 6 = 62 and the second at 62 + 3 × 14 = 104.
        QCOMPARE(image.mid(2 * (16 + 8), 6), QByteArray("3E0003"));  // 62, three channels
        QCOMPARE(image.mid(2 * (36 + 8), 6), QByteArray("680005"));  // 104, five channels
        // The block once, after both descriptors; ORDER(1) wrote nothing.
        QCOMPARE(image.mid(2 * 56, 12), QByteArray("01000101FFFF"));
        // The first channel, at byte 62, starts with the default name.
        QCOMPARE(image.mid(2 * 62, 8), QByteArray("43482D2D"));

        const QByteArrayList lines = Lines(ReadBytes(groupPath_));
        // 174 bytes make ten 16-byte records and one of 14, plus the leading record and the end
        // record: 13 lines.
        QCOMPARE(lines.size(), 13);
        for (int i = 1; i <= 10; ++i) {
            // Data record i carries 16 bytes at address (i − 1) × 16 in four upper-case hex
            // digits; for example, i = 10 gives 0090.
            QVERIFY2(
                lines[i].startsWith(
                    "*FL:10" +
                    QByteArray::number((i - 1) * 16, 16).toUpper().rightJustified(4, '0') + "00"),
                lines[i].constData());
        }
        // The short record of 0x0E = 14 bytes starts at 0xA0 = 160.
        QVERIFY(lines[11].startsWith("*FL:0E00A000"));
        QCOMPARE(lines[12], QByteArray("*FL:00000001FF\r"));
    }

    void streamOfWholeRecordsEndsWithAFullRecord() {
        ImageConverterState state;
        QCOMPARE(Convert(TransmitGroup({DefaultPlan(0, 5)}), state), 1);
        // 16 + 20 + 6 + 5 × 14 = 112 bytes, exactly seven full records.
        QCOMPARE(Image().size(), 2 * 112);
        const QByteArrayList lines = Lines(ReadBytes(groupPath_));
        // The leading record, seven data records and the end record; the last data record, at 0x60
        // = 96, is full, and no empty record follows it.
        QCOMPARE(lines.size(), 9);
        QVERIFY(lines[7].startsWith("*FL:10006000"));
        QCOMPARE(lines[8], QByteArray("*FL:00000001FF\r"));
    }

    // Tools nobody here wrote must read the records back into the very image bytes.
    void recordsAreIntelHexOfTheImage() {
        const QString srecInfo = QStandardPaths::findExecutable("srec_info");
        const QString srecCat = QStandardPaths::findExecutable("srec_cat");
        // Skipped when the srecord tools are not on the PATH.
        if (srecInfo.isEmpty() || srecCat.isEmpty()) {
            QSKIP("srecord is not installed");
        }
        ImageConverterState state;
        QCOMPARE(Convert(TransmitGroup({DefaultPlan(0, 3), DefaultPlan(1, 5)}), state), 1);
        QByteArray intelHex = ReadBytes(groupPath_);
        // With the *FL: prefix swapped for a colon, the lines must be plain Intel HEX.
        intelHex.replace("*FL:", ":");
        const QString hexPath = dir_.filePath("plain.hex");
        QVERIFY(WriteBytes(hexPath, intelHex));

        QProcess info;
        info.start(srecInfo, {hexPath, "-Intel"});
        QVERIFY(info.waitForFinished());
        QCOMPARE(info.exitCode(), 0);

        const QString binPath = dir_.filePath("image.bin");
        QProcess cat;
        // The -0x80000 offset moves the data so the binary begins with the image's first byte.
        cat.start(srecCat, {hexPath, "-Intel", "-offset", "-0x80000", "-o", binPath, "-Binary"});
        QVERIFY(cat.waitForFinished());
        QCOMPARE(cat.exitCode(), 0);
        // The upper-case hex of the binary must equal the image text exactly.
        QCOMPARE(ReadBytes(binPath).toHex().toUpper(), Image());
    }

    // Whatever the input, no image is made that would put the instrument's tables out of
    // step, and no stale image is left for the record writer.
    void malformedGroupFails_data() {
        QTest::addColumn<QByteArray>("text");
        const PlanBlock one = DefaultPlan(0, 1);
        // A valid one-plan group, which each row below damages in one place.
        const QByteArray good = TransmitGroup({one});
        QTest::newRow("empty file") << QByteArray();
        QTest::newRow("no header") << QByteArray(good).replace("CHANNEL PLAN(1)\r\n", "");
        QTest::newRow("count not a number") << QByteArray(good).replace("PLAN(1)", "PLAN(x)");
        // A plan count of 0, or one above 10, is refused.
        QTest::newRow("count 0") << QByteArray(good).replace("PLAN(1)", "PLAN(0)");
        QTest::newRow("count above 10") << QByteArray(good).replace("PLAN(1)", "PLAN(300)");
        // A second header appears where an ORDER line should be.
        QTest::newRow("second header") << QByteArray(good).replace("ORDER(0)", "CHANNEL PLAN(1)");
        QTest::newRow("plan line short of commas")
            << TransmitGroup({{"CHANNEL8(P0,PAL,FM,5.50)", one.channels}});
        // The count and the number of plan lines disagree in either direction.
        QTest::newRow("more plan lines than announced")
            << QByteArray(good).replace(one.planLine, one.planLine + "\r\n" + one.planLine);
        QTest::newRow("fewer plan lines than announced")
            << QByteArray(good).replace("PLAN(1)", "PLAN(2)");
        // Channel counts that are absurd, negative or 0 are refused.
        QTest::newRow("channel count absurd")
            << TransmitGroup({{"CHANNEL8(P0,PAL,FM,5.50,99999,0)", one.channels}});
        QTest::newRow("channel count negative")
            << TransmitGroup({{"CHANNEL8(P0,PAL,FM,5.50,-1,0)", one.channels}});
        QTest::newRow("channel count 0") << TransmitGroup({{"CHANNEL8(P0,PAL,FM,5.50,0,0)", {}}});
        QTest::newRow("channel line short of fields") << TransmitGroup(
            {{one.planLine, {QByteArray(kDefaultChannel).replace(",AUTO,PAL/BG", "")}}});
        QTest::newRow("frequency not a number") << TransmitGroup(
            {{one.planLine, {QByteArray(kDefaultChannel).replace("47.75", "4x.75")}}});
        QTest::newRow("fewer channel lines than announced")
            << TransmitGroup({{"CHANNEL8(P0,PAL,FM,5.50,3,0)", one.channels}});
        QTest::newRow("more channel lines than announced")
            << TransmitGroup({{one.planLine, {kDefaultChannel, kDefaultChannel}}});
        // The totals agree (0 + 6 against 3 + 3 lines), but each plan's count does not match its
        // own lines.
        QTest::newRow("channels shifted between plans")
            << TransmitGroup({{"CHANNEL8(P0,PAL,FM,5.50,0,0)", DefaultPlan(0, 3).channels},
                              {"CHANNEL8(P1,PAL,FM,5.50,6,1)", DefaultPlan(1, 3).channels}});
        // The channel lines sit under ORDER(1) only, with none for plan 0.
        QTest::newRow("channels without ORDER(0)")
            << QByteArray(good).replace("ORDER(0)", "ORDER(1)");
        // 5000 does not fit the 16-bit frequency value, and 30.0 does not fit the bandwidth byte.
        QTest::newRow("frequency beyond 16 bits") << TransmitGroup(
            {{one.planLine, {QByteArray(kDefaultChannel).replace("47.75", "5000")}}});
        QTest::newRow("bandwidth beyond a byte") << TransmitGroup(
            {{one.planLine, {QByteArray(kDefaultChannel).replace("8.0", "30.0")}}});
        // A negative audio frequency is refused.
        QTest::newRow("audio frequency negative")
            << TransmitGroup({{"CHANNEL8(P0,PAL,FM,-1.00,1,0)", one.channels}});
    }
    void malformedGroupFails() {
        QFETCH(QByteArray, text);
        // A stale image is laid down first; the failed build must remove it, so the record writer
        // cannot send it.
        QVERIFY(WriteBytes(PlanImagePath(dirs_), "stale image"));
        QVERIFY(WriteBytes(groupPath_, text));
        ImageConverterState state;
        QCOMPARE(BuildPlanImage(state, groupPath_, dirs_), 0);
        QVERIFY(!QFile::exists(PlanImagePath(dirs_)));
        // The writer also refuses after a failed build and leaves the group text as it was.
        QCOMPARE(WritePlanImageRecords(state, groupPath_, dirs_), 0);
        QCOMPARE(ReadBytes(groupPath_), text);
    }

    void unopenableFilesFail() {
        ImageConverterState state;
        // A missing group file fails the build.
        QCOMPARE(BuildPlanImage(state, dir_.filePath("absent.hex"), dirs_), 0);

        // A good conversion comes first, so the writer below can fail only because its output path
        // lies under a plain file.
        QCOMPARE(Convert(TransmitGroup({DefaultPlan(0, 1)}), state), 1);
        const QString blocker = dir_.filePath("blocker");
        QVERIFY(WriteBytes(blocker, "a file, not a directory"));
        QCOMPARE(
            WritePlanImageRecords(state, QDir::toNativeSeparators(blocker + "/temp.hex"), dirs_),
            0);
    }

    void damagedImageTextIsNotSent_data() {
        QTest::addColumn<QByteArray>("image");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("odd length") << QByteArray("ABC");
        QTest::newRow("not hexadecimal") << QByteArray("0G");
        // Lower-case digits are refused too, so the image text must be upper-case hex.
        QTest::newRow("lower case") << QByteArray("ab");
        // 2 × 0x10000 + 2 hex digits make 65537 bytes, one past 64 KiB.
        QTest::newRow("beyond 64 KiB") << QByteArray(2 * 0x10000 + 2, 'A');
    }
    void damagedImageTextIsNotSent() {
        QFETCH(QByteArray, image);
        QVERIFY(WriteBytes(groupPath_, "previous records\r\n"));
        QVERIFY(WriteBytes(PlanImagePath(dirs_), image));
        ImageConverterState state;
        // Each damaged text is refused, and the previous records stay untouched.
        QCOMPARE(WritePlanImageRecords(state, groupPath_, dirs_), 0);
        QCOMPARE(ReadBytes(groupPath_), QByteArray("previous records\r\n"));
    }
};

QTEST_GUILESS_MAIN(PlanImageTest)
#include "test_plan_image.moc"
