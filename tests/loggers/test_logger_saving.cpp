/*
 * Checks how a logger file is written back with a new location, and how a single logger is taken
 * out of a file of many. CopyWithLocation copies a file line by line and swaps only the LOCATION
 * line, for the one logger an index picks when the file holds many. It reports failure as false.
 * ExtractLogger writes one logger of a multiple-logger file as a file of its own.
 */
#include <QTemporaryDir>
#include <QtTest>

#include "logger_fixtures.h"
#include "loggers/logger_saving.h"
#include "support/file_bytes.h"

using namespace korvex;

namespace {

QByteArray Type4Logger() {
    return test::ReadBytes(test::Fixture("type4.log"));
}

}  // namespace

class LoggerSavingTest : public QObject {
    Q_OBJECT

  private slots:
    void savesTheLocation_data() {
        QTest::addColumn<QByteArray>("location");
        QTest::addColumn<QByteArray>("line");
        QTest::newRow("typed") << QByteArray("Mast 2") << QByteArray("LOCATION=Mast 2\r\n");
        QTest::newRow("cleared") << QByteArray() << QByteArray("LOCATION=\r\n");
        QTest::newRow("cut to fit")
            << QByteArray(80, 'x') << "LOCATION=" + QByteArray(69, 'x') + "\r\n";
        // Only the typed text up to its first line break is kept, so no extra header line can be
        // slipped in.
        QTest::newRow("one line only")
            << QByteArray("Roof\r\nDEVICE=X") << QByteArray("LOCATION=Roof\r\n");
    }
    // Save: the file itself gets the location, every other line as it was.
    void savesTheLocation() {
        QFETCH(QByteArray, location);
        QFETCH(QByteArray, line);
        QTemporaryDir dir;
        const QString path = dir.filePath("temp07.log");
        QVERIFY(test::WriteBytes(path, Type4Logger()));
        // Source and destination are the same path here; the file must end up with the new line in
        // place and nothing else changed.
        QVERIFY(CopyWithLocation(path, path, location.toStdString()));
        QByteArray expected = Type4Logger();
        expected.replace("LOCATION=Roof A\r\n", line);
        QCOMPARE(test::ReadBytes(path), expected);
    }

    // Save As: a copy with the location; the opened file stays as it was.
    void savesACopy() {
        QTemporaryDir dir;
        const QString copy = dir.filePath("roof.log");
        QVERIFY(CopyWithLocation(test::Fixture("type4.log"), copy, "Roof B"));
        QByteArray expected = Type4Logger();
        expected.replace("LOCATION=Roof A", "LOCATION=Roof B");
        QCOMPARE(test::ReadBytes(copy), expected);
    }

    // An overlong LOCATION line (a hand-made file) is replaced whole; a long row whose second
    // piece starts with the key passes unchanged.
    void longLinesArriveInPieces() {
        QTemporaryDir dir;
        const QString path = dir.filePath("long.log");
        // Seven characters plus 72 put the key text at character 79, where the long row's second
        // piece begins, so a piece that starts with LOCATION= must not be taken for a header line.
        const QByteArray row = "     1," + QByteArray(72, 'r') + "LOCATION=no key\r\n";
        QVERIFY(test::WriteBytes(path, "LOCATION=" + QByteArray(100, 'o') + "\r\n" + row));
        QVERIFY(CopyWithLocation(path, path, "Hall"));
        QCOMPARE(test::ReadBytes(path), "LOCATION=Hall\r\n" + row);
    }

    // Of a multiple-logger file, Save changes the location of the logger shown, and no other.
    void savesTheLocationOfOneLoggerOfMany() {
        QTemporaryDir dir;
        const QString path = dir.filePath("loggers.log");
        const QByteArray before = test::ReadBytes(test::Fixture("multiple.log"));
        QVERIFY(test::WriteBytes(path, before));
        // Index 1 picks the second logger of the file, whose location is Hall.
        QVERIFY(CopyWithLocation(path, path, "Roof", 1));
        QCOMPARE(test::ReadBytes(path),
                 QByteArray(before).replace("LOCATION=Hall\r\n", "LOCATION=Roof\r\n"));
        // Saving logger 0 with an empty location must leave the bytes exactly as the first save
        // wrote them.
        QVERIFY(CopyWithLocation(path, path, "", 0));
        QCOMPARE(test::ReadBytes(path),
                 QByteArray(before).replace("LOCATION=Hall\r\n", "LOCATION=Roof\r\n"));
    }

    // A logger of a multiple-logger file becomes a file of its own, as if received alone.
    void extractsOneLoggerOfMany() {
        QTemporaryDir dir;
        const QString path = dir.filePath("logger-09.log");
        // Index 1 is the logger numbered 9, and its block runs from its LOGGER NUMBER line up to
        // the next line starting with #===.
        QVERIFY(ExtractLogger(test::Fixture("multiple.log"), 1, path, "Hall 2"));
        const QByteArray multiple = test::ReadBytes(test::Fixture("multiple.log"));
        const qsizetype start = multiple.indexOf("LOGGER NUMBER=9");
        const qsizetype end = multiple.indexOf("#===", start);
        // The new file opens with the banner and a DEVICE line of its own, followed by the
        // logger's block with the new location.
        QCOMPARE(test::ReadBytes(path),
                 "#=====================================\r\n"
                 "KORVEX Vantage S:    PC REMOTE PROGRAM\r\n"
                 "#=====================================\r\n"
                 "DEVICE=KORVEX-10 SE\r\n" +
                     multiple.mid(start, end - start).replace("LOCATION=Hall", "LOCATION=Hall 2"));
    }

    void nothingChangesWhenAFileCannotBeOpened() {
        QTemporaryDir dir;
        const QString copy = dir.filePath("copy.log");
        // A missing source returns false and creates no destination file.
        QVERIFY(!CopyWithLocation(dir.filePath("missing.log"), copy, "Roof"));
        QVERIFY(!QFile::exists(copy));
        const QString path = dir.filePath("temp00.log");
        QVERIFY(test::WriteBytes(path, Type4Logger()));
        // A folder given as the destination, or a path in a folder that does not exist, fails and
        // leaves the source bytes as they were.
        QVERIFY(!CopyWithLocation(path, dir.path(), "Roof"));
        QVERIFY(!CopyWithLocation(path, dir.filePath("no/such/folder.log"), "Roof"));
        QCOMPARE(test::ReadBytes(path), Type4Logger());
    }
};

QTEST_GUILESS_MAIN(LoggerSavingTest)
#include "test_logger_saving.moc"
