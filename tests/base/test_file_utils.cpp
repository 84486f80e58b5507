/*
 * Exercises the file helpers the program builds on: work-folder paths under the start directory,
 * numbered temporary file names, extension swapping, path shortening for window titles, line
 * reading in fixed-size pieces, CR LF text copies, atomic and whole-file writes, and the wait that
 * keeps events flowing. Every work path is derived from dirs_.startDir, which init points at the
 * native path of a temporary folder. Waits run either on the real clock or on a VirtualClock
 * installed with SetClock. cleanup restores the time scale, event pump and clock, so no test's
 * fakes carry into the next one.
 */
#include <QtTest>

#include "base/clock.h"
#include "base/event_pump.h"
#include "base/file_utils.h"
#include "base/line_reader.h"
#include "base/settings.h"
#include "base/text_writer.h"
#include "base/wait.h"
#include "support/file_bytes.h"
#include "support/file_size_limit.h"

using namespace korvex;
using namespace korvex::test;

namespace {

// Converts to the platform's separator so that expected paths compare equal to the native paths
// the helpers return, for example backslashes on Windows.
QString Native(const QString& path) {
    return QDir::toNativeSeparators(path);
}

}  // namespace

class FileUtilsTest : public QObject {
    Q_OBJECT

  private slots:
    // dir_ is a member, so it is made once with the test object and shared by every test; init
    // only checks it and points dirs_.startDir at it, which every WorkPath expectation below
    // relies on.
    void init() {
        QVERIFY(dir_.isValid());
        dirs_.startDir = Native(dir_.path());
    }

    // Puts the global time scale, event pump and clock back; without this, a VirtualClock that
    // lived on a finished test's stack would stay installed after it was destroyed.
    void cleanup() {
        SetTimeScale(1.0);
        SetEventPump({});
        SetClock(nullptr);
    }

    void workPathsLiveUnderTheStartDirectory() {
        const QString temp = WorkPath(dirs_, kTempWork);
        QCOMPARE(temp, Native(dir_.path() + "/temp/"));
        QVERIFY(!QFileInfo::exists(temp));  // naming a folder creates nothing
        QVERIFY(CreateWorkPath(dirs_, kTempWork));
        QVERIFY(QFileInfo(temp).isDir());
        // The start kind yields the start folder itself, still ending in a separator like the
        // named subfolders.
        QCOMPARE(WorkPath(dirs_, kStartWork), Native(dir_.path() + "/"));
        QCOMPARE(WorkPath(dirs_, 5), Native(dir_.path()));  // other kinds add no suffix
        QCOMPARE(WorkPath(dirs_, kChannelWork), Native(dir_.path() + "/channel/"));
        QCOMPARE(WorkPath(dirs_, kVersionWork), Native(dir_.path() + "/version/"));
    }

    // Each kind picks its own prefix and extension. The number is zero-padded to two digits but
    // never cut, so 5 gives 05 and 100 gives all three digits.
    void tempFileNames_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("name");
        QTest::newRow("logger") << 0 << 5 << "temp05.log";
        QTest::newRow("print logger") << 1 << 54 << "prtemp54.log";
        QTest::newRow("print text") << 2 << 7 << "print07.txt";
        QTest::newRow("scratch") << 3 << 0 << "file00.tmp";
        QTest::newRow("upgrade trace") << 4 << 1 << "updt01.log";
        QTest::newRow("channel trace") << 5 << 2 << "chnl02.log";
        QTest::newRow("three digits") << 0 << 100 << "temp100.log";
    }
    void tempFileNames() {
        QFETCH(int, kind);
        QFETCH(int, number);
        QFETCH(QString, name);
        const QString dir = WorkPath(dirs_, kTempWork);
        QCOMPARE(TempFileName(kind, number, dir), dir + name);
    }

    // FreeTempFileName counts up from 00 and returns the first name with no existing file. With
    // updt00 and updt01 present the upgrade trace gets 02, while the channel trace, whose names
    // are all free, starts at 00.
    void freeTempFileNameSkipsExistingFiles() {
        QVERIFY(CreateWorkPath(dirs_, kTempWork));
        const QString dir = WorkPath(dirs_, kTempWork);
        QVERIFY(WriteBytes(dir + "updt00.log", "x"));
        QVERIFY(WriteBytes(dir + "updt01.log", "x"));
        QCOMPARE(FreeTempFileName(dirs_, kUpgradeTrace), dir + "updt02.log");
        QCOMPARE(FreeTempFileName(dirs_, kChannelTrace), dir + "chnl00.log");
    }

    // Kinds 0 and 1 swap the three-letter extension for hex and kv8. Any other kind, and a
    // two-character path with no room for an extension, come back as given.
    void replaceExtension_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("which");
        QTest::addColumn<QString>("result");
        QTest::newRow("hex") << "temp.t12" << 0 << "temp.hex";
        QTest::newRow("kv8") << "a.c12" << 1 << "a.kv8";
        QTest::newRow("other") << "a.c12" << 2 << "a.c12";
        QTest::newRow("short") << "ab" << 0 << "ab";
    }
    void replaceExtension() {
        QFETCH(QString, path);
        QFETCH(int, which);
        QFETCH(QString, result);
        QCOMPARE(ReplaceExtension(path, which), result);
    }

    // Paths of up to 30 characters pass through unchanged. A longer path keeps its first part and
    // its file name, with ... between them. The first row is exactly 30 characters and the second
    // 31, which marks the boundary. With a drive prefix the first part is c:, and a path with a
    // single separator still gains the ... element.
    void shortenPath_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("result");
        QTest::newRow("30 unchanged") << "/data/channel/plans/europe.c12"
                                      << "/data/channel/plans/europe.c12";
        QTest::newRow("31 shortened") << "/data/channel/plans/europe1.c12"
                                      << "/.../europe1.c12";
        QTest::newRow("first and last part") << "c:/data/channel/plans/europe.c12"
                                             << "c:/.../europe.c12";
        QTest::newRow("one separator") << "c:/averyveryveryverylongname.c12"
                                       << "c:/.../averyveryveryverylongname.c12";
    }
    void shortenPath() {
        QFETCH(QString, path);
        QFETCH(QString, result);
        QCOMPARE(ShortenPath(Native(path), 30), Native(result));
    }

    // Kind 0 puts the logger caption before the path shortened to 30 characters; kind 2 puts the
    // plan caption before the path, which here is short enough to stay whole.
    void windowTitles() {
        const QString path = Native("/data/loggers/site/long/roof.log");
        QCOMPARE(WindowTitle(0, path), "KORVEX-12 Datalogger: " + ShortenPath(path, 30));
        QCOMPARE(WindowTitle(2, Native("/a.c12")), "Channel Plan : " + Native("/a.c12"));
    }

    // Only the first equals sign splits the line, so everything after it is the value, without the
    // line end; no equals sign, or nothing after it, gives an empty value.
    void valueAfterEquals_data() {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QByteArray>("value");
        QTest::newRow("plain") << QByteArray("UNITS=dBuV\n") << QByteArray("dBuV");
        QTest::newRow("first equals") << QByteArray("A=b=c") << QByteArray("b=c");
        QTest::newRow("empty value") << QByteArray("LOCATION=\n") << QByteArray();
        QTest::newRow("no equals") << QByteArray("[END]\n") << QByteArray();
    }
    void valueAfterEquals() {
        QFETCH(QByteArray, line);
        QFETCH(QByteArray, value);
        QCOMPARE(QByteArray::fromStdString(ValueAfterEquals(line.toStdString())), value);
    }

    // ReadPiece returns at most 4 characters per call and ends a piece early at a line end. CR LF
    // is folded to one LF, so ab\r\n gives ab\n. A lone CR is kept as an ordinary character and
    // opens the next piece, \rcr\n. The ten x's come back as 4, 4 and 2 plus the LF, and the last
    // line has no line end.
    void lineReaderReadsPiecesAndFoldsCrLf() {
        const QString path = dir_.filePath("lines.txt");
        QVERIFY(WriteBytes(path, "ab\r\n" + QByteArray(10, 'x') + "\nlone\rcr\nlast"));
        LineReader reader(path);
        std::string piece;
        QStringList pieces;
        while (reader.ReadPiece(4, piece)) {
            pieces << QString::fromStdString(piece);
        }
        QCOMPARE(pieces, QStringList({"ab\n", "xxxx", "xxxx", "xx\n", "lone", "\rcr\n", "last"}));
    }

    // A file that cannot be opened reports closed, and its first ReadPiece already fails, so a
    // read loop like the one above ends at once.
    void missingFileReadsNothing() {
        LineReader reader(dir_.filePath("missing.txt"));
        std::string piece;
        QVERIFY(!reader.IsOpen());
        QVERIFY(!reader.ReadPiece(79, piece));
    }

    // LF line ends are written as CR LF. The 250-character line is copied whole even though
    // reading works in pieces, and the last line, which has no line end, gets none added.
    void copyTextFileWritesCrLfAndKeepsLongLines() {
        const QString source = dir_.filePath("source.txt");
        const QByteArray longLine(250, 'L');
        QVERIFY(WriteBytes(source, "one\n" + longLine + "\nthree"));
        const QString target = dir_.filePath("target.txt");
        QVERIFY(CopyTextFile(source, target));
        QCOMPARE(ReadBytes(target), "one\r\n" + longLine + "\r\nthree");
    }

    // A source that cannot be opened must not leave an empty destination behind.
    void copyTextFileFailures() {
        QVERIFY(!CopyTextFile(dir_.filePath("missing.txt"), dir_.filePath("t.txt")));
        QVERIFY(!FileExists(dir_.filePath("t.txt")));
        const QString source = dir_.filePath("s.txt");
        QVERIFY(WriteBytes(source, "x\n"));
        // A destination under a regular file cannot be created, whoever runs the test.
        QVERIFY(!CopyTextFile(source, source + "/t.txt"));
    }

    // In Atomic mode the target keeps its old bytes until Commit. A writer dropped at the end of
    // its scope without committing changes nothing; a committed write replaces the contents, with
    // each LF turned into CR LF.
    void atomicWriterKeepsThePreviousFileWhenNotCommitted() {
        const QString path = dir_.filePath("kept.txt");
        QVERIFY(WriteBytes(path, "old"));
        {
            TextFileWriter writer;
            QVERIFY(writer.Open(path, TextFileWriter::Mode::Atomic));
            writer.Write("new\n");
        }
        QCOMPARE(ReadBytes(path), QByteArray("old"));
        TextFileWriter writer;
        QVERIFY(writer.Open(path, TextFileWriter::Mode::Atomic));
        writer.Write("new\nlines\n");
        QVERIFY(writer.Commit());
        QCOMPARE(ReadBytes(path), QByteArray("new\r\nlines\r\n"));
    }

    // Pictures and reports are written whole or not at all: a full disk or a folder in the
    // way leaves what was there.
    void wholeFileWritesEveryByteOrNothing() {
        const QString path = dir_.filePath("report.pdf");
        QVERIFY(WriteBytes(path, "old"));
        const QByteArray bytes(64 * 1024, '\n');
        {
            // While this object is in scope, writes are held to 1024 bytes, far fewer than the 64
            // KiB written, so the write cannot complete and the old contents must survive.
            const FileSizeLimit full(1024);
            QVERIFY(!WriteWholeFile(path, bytes));
        }
        QCOMPARE(ReadBytes(path), QByteArray("old"));
        // A folder standing at the target path fails too; the successful write that follows shows
        // the file itself was still writable.
        QVERIFY(!WriteWholeFile(dir_.path(), bytes));
        QVERIFY(WriteWholeFile(path, bytes));
        QCOMPARE(ReadBytes(path), bytes);  // bytes as given: no CR LF here
    }

    // DeleteFile returns nothing, so its effect is checked only through FileExists, which is true
    // for regular files alone.
    void deleteAndExists() {
        const QString path = dir_.filePath("gone.txt");
        QVERIFY(WriteBytes(path, "x"));
        QVERIFY(FileExists(path));
        QVERIFY(!FileExists(dir_.path()));  // a directory is not a file
        DeleteFile(path);
        QVERIFY(!FileExists(path));
        DeleteFile(path);  // a missing file is no error
    }

    // A zero-delay single shot can only fire if the wait runs the event loop, so fired proves that
    // events were handled during the real 50 ms wait.
    void realWaitWaitsAndKeepsEventsFlowing() {
        bool fired = false;
        QTimer::singleShot(0, this, [&] { fired = true; });
        QElapsedTimer clock;
        clock.start();
        WaitSeconds(0.05);
        // The wait counts whole milliseconds, so it may start late in its first one.
        QVERIFY(clock.elapsed() >= 49);
        QVERIFY(fired);
    }

    // The window must never go more than one nap without handling its events.
    void waitKeepsTheWindowAliveOnTheClock() {
        // On the virtual clock, time advances only as the wait naps. The recorded pump times are
        // therefore every point at which events were handled: the first at 0 ms, the last at the
        // 2500 ms end, and no gap of more than 10 ms between them.
        VirtualClock clock;
        SetClock(&clock);
        std::vector<std::int64_t> pumpedAtMs;
        SetEventPump([&] { pumpedAtMs.push_back(clock.NowMs()); });
        WaitSeconds(2.5);
        QCOMPARE(clock.NowMs(), std::int64_t{2500});
        QCOMPARE(pumpedAtMs.front(), std::int64_t{0});
        QCOMPARE(pumpedAtMs.back(), std::int64_t{2500});
        for (std::size_t i = 1; i < pumpedAtMs.size(); ++i) {
            QVERIFY(pumpedAtMs[i] - pumpedAtMs[i - 1] <= 10);
        }
    }

    // A time scale of 0 makes the one-hour wait take no time on the clock, yet the pump still runs
    // exactly once, so even a wait scaled to nothing handles pending events.
    void scaledWaitLetsNoTimePass() {
        VirtualClock clock;
        SetClock(&clock);
        int pumped = 0;
        SetEventPump([&] { ++pumped; });
        SetTimeScale(0);
        WaitSeconds(3600);
        QCOMPARE(clock.NowMs(), std::int64_t{0});
        QCOMPARE(pumped, 1);
    }

  private:
    // Made once with the test object and shared by all tests, so files written by one test are
    // still present in the next.
    QTemporaryDir dir_;
    // Only startDir is filled in, by init; every work folder is derived from it.
    WorkDirectories dirs_;
};

QTEST_GUILESS_MAIN(FileUtilsTest)
#include "test_file_utils.moc"
