/*
 * Tests saving, loading and recognising channel plan files in a temporary directory. Plans are
 * either built in memory or written as raw text through PlanText, then compared field by field
 * through Fields, so a mismatch prints readable lists. LoadPlanFile fills a ChannelPlan the caller
 * passes in: rows already there supply the fields a short line leaves out, and on failure it
 * returns false but keeps what it had read. Other tests bound the reader: counts are clamped, only
 * the first 201 lines are read, and on Unix a write cut off by a file-size limit leaves the
 * earlier file intact.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <string>

#ifdef Q_OS_UNIX
#include <sys/resource.h>

#include <csignal>
#endif

#include "base/settings.h"
#include "plans/plan_file.h"
#include "support/file_bytes.h"

using namespace korvex;
using namespace korvex::test;

namespace {

// The banner and the CHANNEL PLAN(1) line that every saved plan begins with, each ended by CR LF.
const QByteArray kHeader =
    "#=====================================\r\n"
    "KORVEX Vantage S:    PC REMOTE PROGRAM\r\n"
    "#=====================================\r\n"
    "CHANNEL PLAN(1)\r\n";

ChannelRow Row(std::array<std::string, kChannelFieldCount> fields) {
    return ChannelRow{std::move(fields)};
}

ChannelPlan ThreeChannelPlan() {
    ChannelPlan plan;
    plan.name = "EU-1";
    plan.audioMode = "AM";
    plan.audioFrequency = "6.00";
    plan.channelCount = 3;
    // The first row is the default. The third leaves the analog frequency empty, to show that an
    // empty field survives save and load.
    plan.rows = {
        DefaultChannelRow(),
        Row({"E5", "175.25", "178.00", "-1.5", "7.0", "ON", "ANALOG", "6875", "DVB-C", "QAM64",
             "10 dB"}),
        Row({"C21", "", "474.00", "0.5", "8.0", "OFF", "DIGITAL", "5057", "J83-B", "QAM256",
             "60 dB"}),
    };
    return plan;
}

// A plan whose channel section holds the given lines.
QByteArray PlanText(const QByteArray& planLine, const QByteArray& channelLines) {
    // The plan line gets its CR LF here, but channelLines go in as given, so a test can choose LF,
    // CR LF or no final line feed.
    return kHeader + planLine + "\r\nORDER(1)\r\n[CHANNELS_OFFSET]\r\n" + channelLines;
}

QStringList Fields(const ChannelRow& row) {
    QStringList fields;
    for (const std::string& field : row.fields) {
        fields << QString::fromStdString(field);
    }
    return fields;
}

}  // namespace

class PlanFileTest : public QObject {
    Q_OBJECT

  private:
    // One directory serves the whole test case. Tests pick distinct names, and the data-driven
    // tests rewrite the same file for each row.
    QTemporaryDir dir_;
    QString PathOf(const QString& name) const {
        // Native separators, so the code under test gets paths as the platform writes them.
        return QDir::toNativeSeparators(dir_.filePath(name));
    }

  private slots:
    void initTestCase() { QVERIFY(dir_.isValid()); }

    void defaultRowIsTheNewChannel() {
        QCOMPARE(Fields(DefaultChannelRow()),
                 QStringList({"CH--", "47.75", "50.50", "0.0", "8.0", "ON", "DIGITAL", "6875",
                              "DVB", "QAM16", "AUTO"}));
    }

    void saveWritesTheExactFileWithCrLf() {
        const QString path = PathOf("exact.c12");
        QVERIFY(SavePlanFile(ThreeChannelPlan(), path));
        // The plan line is CHANNEL8(name, PAL, audio mode, audio frequency, row count, 1). Every
        // channel line has its 1-based number in front and PAL/BG after its fields.
        QCOMPARE(ReadBytes(path),
                 kHeader +
                     "CHANNEL8(EU-1,PAL,AM,6.00,3,1)\r\n"
                     "ORDER(1)\r\n"
                     "[CHANNELS_OFFSET]\r\n"
                     "1,CH--,47.75,50.50,0.0,8.0,ON,DIGITAL,6875,DVB,QAM16,AUTO,PAL/BG\r\n"
                     "2,E5,175.25,178.00,-1.5,7.0,ON,ANALOG,6875,DVB-C,QAM64,10 dB,PAL/BG\r\n"
                     "3,C21,,474.00,0.5,8.0,OFF,DIGITAL,5057,J83-B,QAM256,60 dB,PAL/BG\r\n");
    }

    void saveThenLoadGivesThePlanBack() {
        const QString path = PathOf("round.c12");
        const ChannelPlan saved = ThreeChannelPlan();
        QVERIFY(SavePlanFile(saved, path));
        ChannelPlan loaded;
        QVERIFY(LoadPlanFile(path, loaded));
        QCOMPARE(loaded.name, saved.name);
        QCOMPARE(loaded.audioMode, saved.audioMode);
        QCOMPARE(loaded.audioFrequency, saved.audioFrequency);
        QCOMPARE(loaded.channelCount, 3);
        QCOMPARE(loaded.rows.size(), std::size_t{3});
        for (std::size_t i = 0; i < saved.rows.size(); ++i) {
            QCOMPARE(Fields(loaded.rows[i]), Fields(saved.rows[i]));
        }
    }

    // The plan line announces only the rows that are really there.
    void saveNeverAnnouncesRowsItDoesNotHave() {
        ChannelPlan plan = ThreeChannelPlan();
        // Seven are announced but three rows are held; the file must say 3, so that a reader finds
        // every announced line.
        plan.channelCount = 7;
        const QString path = PathOf("announced.c12");
        QVERIFY(SavePlanFile(plan, path));
        QVERIFY(ReadBytes(path).contains("CHANNEL8(EU-1,PAL,AM,6.00,3,1)\r\n"));
        ChannelPlan loaded;
        // The load succeeds, so the announced count matches the lines written.
        QVERIFY(LoadPlanFile(path, loaded));
    }

    void failedSaveReportsFalseAndCreatesNothing() {
        // A plain file where a directory is expected makes the target path impossible to create.
        const QString blocker = PathOf("blocker");
        QVERIFY(WriteBytes(blocker, "a file, not a directory"));
        const QString path = QDir::toNativeSeparators(blocker + "/plan.c12");
        QVERIFY(!SavePlanFile(ThreeChannelPlan(), path));
        // No file appears, not even an empty one.
        QVERIFY(!QFile::exists(path));
    }

#ifdef Q_OS_UNIX
    // A write that fails half-way (disk full) must leave the previous file as it was.
    void failedWriteLeavesThePreviousFile() {
        const QString path = PathOf("previous.c12");
        const QByteArray previous = "an earlier plan that must survive\r\n";
        QVERIFY(WriteBytes(path, previous));
        ChannelPlan plan = ThreeChannelPlan();
        // Filling the plan up to kMaxChannels rows pushes the text past the 512-byte limit set
        // below.
        plan.rows.resize(kMaxChannels, DefaultChannelRow());
        plan.channelCount = kMaxChannels;

        rlimit saved{};
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
        // Exceeding RLIMIT_FSIZE raises SIGXFSZ, which ends the process by default; with the
        // signal ignored, the write fails with an error instead.
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = saved;
        // Only the soft limit is lowered, so it can be raised back to saved afterwards.
        small.rlim_cur = 512;
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
        const bool written = SavePlanFile(plan, path);
        // The limit and the handler are restored before any check, since a failing check returns
        // from the test.
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, oldHandler);

        QVERIFY(!written);
        // The earlier content must survive byte for byte; the half-written plan must not replace
        // it.
        QCOMPARE(ReadBytes(path), previous);
    }
#endif

    void loadReadsShortLinesAndALastLineWithoutLineFeed() {
        ChannelPlan plan;
        // Three default rows supply the fields that short lines leave out; the reader overwrites
        // only the texts a line holds.
        plan.rows.assign(3, DefaultChannelRow());
        QVERIFY(LoadPlanFile(QStringLiteral(KORVEX_TEST_FIXTURES "/short_lines.c12"), plan));
        QCOMPARE(plan.name, std::string("CH--"));
        QCOMPARE(plan.audioMode, std::string("AM"));
        QCOMPARE(plan.audioFrequency, std::string("6.00"));
        QCOMPARE(plan.channelCount, 3);
        // 9 commas: nine texts, the rest kept; 7 commas: skipped; 10 commas: ten texts.
        QCOMPARE(Fields(plan.rows[0]), QStringList({"E5", "175.25", "178.00", "-1.5", "7.0", "ON",
                                                    "ANALOG", "6875", "DVB-C", "QAM16", "AUTO"}));
        // The line here has ten texts: QAM256 was read, but the attenuator kept AUTO from the
        // default row.
        QCOMPARE(Fields(plan.rows[1]), QStringList({"C21", "471.25", "474.00", "0.5", "8.0", "OFF",
                                                    "DIGITAL", "5057", "J83-B", "QAM256", "AUTO"}));
        // A full line replaces all eleven fields, down to 20 dB.
        QCOMPARE(Fields(plan.rows[2]), QStringList({"C22", "479.25", "482.00", "0.0", "8.0", "ON",
                                                    "DIGITAL", "6900", "DVB-C", "QAM64", "20 dB"}));
    }

    void loadChannelLine_data() {
        QTest::addColumn<QByteArray>("lines");
        QTest::addColumn<bool>("complete");
        QTest::addColumn<QString>("firstRow");
        // The default row joined with bars, which is how a row looks when no line filled it.
        const QString untouched = "CH--|47.75|50.50|0.0|8.0|ON|DIGITAL|6875|DVB|QAM16|AUTO";
        // With only eight commas the line is skipped, the row stays default and the load reports
        // incomplete.
        QTest::newRow("8 commas skipped")
            << QByteArray("1,A,1,2,3,4,5,6,7\r\n") << false << untouched;
        // A skipped line uses up no row: the next full line fills row 0, even though its number is
        // 2.
        QTest::newRow("8 commas, next line fills the row")
            << QByteArray("1,A,1,2,3,4,5,6,7\r\n2,B,1,2,3,4,5,6,7,8,9,10\r\n") << true
            << "B|1|2|3|4|5|6|7|8|9|10";
        // The leading number does not place the row, and PAL/BG and everything after it are
        // dropped.
        QTest::newRow("fields after the eleventh dropped")
            << QByteArray("7,B,1,2,3,4,5,6,7,8,9,10,PAL/BG,x,y\r\n") << true
            << "B|1|2|3|4|5|6|7|8|9|10";
        // Eleven commas with nothing between them give eleven empty fields, which join as ten
        // bars.
        QTest::newRow("empty fields kept empty")
            << QByteArray("1,,,,,,,,,,,\n") << true << "||||||||||";
        QTest::newRow("LF only") << QByteArray("1,B,1,2,3,4,5,6,7,8,9,AUTO\n") << true
                                 << "B|1|2|3|4|5|6|7|8|9|AUTO";
        // The last line is read even without a line feed.
        QTest::newRow("no line feed at the end")
            << QByteArray("1,B,1,2,3,4,5,6,7,8,9,AUTO") << true << "B|1|2|3|4|5|6|7|8|9|AUTO";
    }
    void loadChannelLine() {
        QFETCH(QByteArray, lines);
        QFETCH(bool, complete);
        QFETCH(QString, firstRow);
        const QString path = PathOf("line.c12");
        QVERIFY(WriteBytes(path, PlanText("CHANNEL8(X,PAL,FM,5.50,1,1)", lines)));
        ChannelPlan plan;
        // One default row and a count of one: the row count must stay one whatever the line holds.
        plan.rows = {DefaultChannelRow()};
        QCOMPARE(LoadPlanFile(path, plan), complete);
        QCOMPARE(plan.rows.size(), std::size_t{1});
        QCOMPARE(Fields(plan.rows[0]).join('|'), firstRow);
    }

    void loadKeepsTheAudioModeUnlessFmOrAm() {
        const QString path = PathOf("mode.c12");
        // XX is neither FM nor AM, so the mode already in the plan stays. The load still reports
        // false, yet the name before the mode was read.
        QVERIFY(WriteBytes(path, PlanText("CHANNEL8(X,PAL,XX,5.50,0,1)", "")));
        ChannelPlan plan;
        plan.audioMode = "AM";
        QVERIFY(!LoadPlanFile(path, plan));
        QCOMPARE(plan.audioMode, std::string("AM"));
        QCOMPARE(plan.name, std::string("X"));
    }

    void missingLinesKeepWhatWasRead() {
        const QString path = PathOf("missing.c12");
        QVERIFY(
            WriteBytes(path, PlanText("CHANNEL8(X,PAL,FM,5.50,5,1)",
                                      "1,A,1,2,3,4,5,6,7,8,9,10\r\n2,B,1,2,3,4,5,6,7,8,9,10\r\n")));
        ChannelPlan plan;
        // Five are announced and two are present: the load gives false, but the count and both
        // rows stay.
        QVERIFY(!LoadPlanFile(path, plan));
        QCOMPARE(plan.channelCount, 5);
        QCOMPARE(plan.rows.size(), std::size_t{2});
        // ChannelRow indexes its fields by column.
        QCOMPARE(plan.rows[1][kNameColumn], std::string("B"));
    }

    void unopenableFileChangesNothing() {
        ChannelPlan plan = ThreeChannelPlan();
        // Nothing in the plan passed in is touched when the file cannot be opened.
        QVERIFY(!LoadPlanFile(PathOf("absent.c12"), plan));
        QCOMPARE(plan.name, std::string("EU-1"));
        QCOMPARE(plan.rows.size(), std::size_t{3});
        QVERIFY(!IsChannelPlanFile(PathOf("absent.c12")));
    }

    // A count the file gets wrong must not make the reader allocate or loop without bound,
    // and the rows never outgrow the editor's grid.
    void absurdCountIsContained_data() {
        QTest::addColumn<QByteArray>("count");
        QTest::addColumn<int>("lineCount");
        QTest::addColumn<int>("expectedCount");
        QTest::addColumn<int>("expectedRows");
        // Counts that are negative, beyond int or not a number become 0, yet the four lines in the
        // file are still read into rows.
        QTest::newRow("negative") << QByteArray("-5") << 4 << 0 << 4;
        QTest::newRow("beyond int") << QByteArray("99999999999999999999") << 4 << 0 << 4;
        QTest::newRow("not a number") << QByteArray("abc") << 4 << 0 << 4;
        // Counts above kMaxChannels are cut to it, and only that many of the 150 lines become
        // rows.
        QTest::newRow("more than the grid")
            << QByteArray("150") << 150 << kMaxChannels << kMaxChannels;
        // 2000000000 fits in an int but is clamped the same way, and the file holds only 150
        // lines, so nothing runs toward the stated count.
        QTest::newRow("huge") << QByteArray("2000000000") << 150 << kMaxChannels << kMaxChannels;
    }
    void absurdCountIsContained() {
        QFETCH(QByteArray, count);
        QFETCH(int, lineCount);
        QFETCH(int, expectedCount);
        QFETCH(int, expectedRows);
        QByteArray lines;
        for (int i = 1; i <= lineCount; ++i) {
            // Each line is a full channel line, numbered from 1.
            lines += QByteArray::number(i) + ",C,1,2,3,4,5,6,7,8,9,10,PAL/BG\r\n";
        }
        const QString path = PathOf("count.c12");
        QVERIFY(WriteBytes(path, PlanText("CHANNEL8(X,PAL,FM,5.50," + count + ",1)", lines)));
        ChannelPlan plan;
        QVERIFY(!LoadPlanFile(path, plan));
        QCOMPARE(plan.channelCount, expectedCount);
        QCOMPARE(static_cast<int>(plan.rows.size()), expectedRows);
    }

    // Only the first 201 lines (pieces of 79 characters) are read.
    void readingStopsAfterLine201_data() {
        QTest::addColumn<int>("markerLine");
        QTest::addColumn<bool>("isPlanFile");
        QTest::addColumn<int>("rowsRead");
        QTest::newRow("marker on line 199") << 199 << true << 2;
        QTest::newRow("marker on line 201") << 201 << true << 0;
        QTest::newRow("marker on line 202") << 202 << false << 0;
    }
    void readingStopsAfterLine201() {
        QFETCH(int, markerLine);
        QFETCH(bool, isPlanFile);
        QFETCH(int, rowsRead);
        QByteArray text = "CHANNEL8(X,PAL,FM,5.50,3,1)\r\n";
        // A 100-character line counts as two lines.
        text += QByteArray(100, 'x') + "\r\n";
        for (int line = 4; line < markerLine; ++line) {
            text += "\r\n";
        }
        text += "[CHANNELS_OFFSET]\r\n";
        for (int i = 1; i <= 3; ++i) {
            text += QByteArray::number(i) + ",C,1,2,3,4,5,6,7,8,9,10\r\n";
        }
        const QString path = PathOf("limit.c12");
        QVERIFY(WriteBytes(path, text));
        // The result follows only whether the marker falls within the lines read.
        QCOMPARE(IsChannelPlanFile(path), isPlanFile);
        ChannelPlan plan;
        // At most two of the three announced lines are read, so the load never completes.
        QVERIFY(!LoadPlanFile(path, plan));
        QCOMPARE(static_cast<int>(plan.rows.size()), rowsRead);
    }

    void otherFilesAreNoPlanFiles() {
        const QString path = PathOf("group.t12");
        // A group file, with its own section names and no channel section, is refused.
        QVERIFY(WriteBytes(path, "[CHANNEL PLANS]\r\n[FILES]\r\na.c12\r\n[END]"));
        QVERIFY(!IsChannelPlanFile(path));
    }
};

QTEST_GUILESS_MAIN(PlanFileTest)
#include "test_plan_file.moc"
