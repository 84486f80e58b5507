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
        const QByteArray row = "     1," + QByteArray(72, 'r') + "LOCATION=no key\r\n";
        QVERIFY(test::WriteBytes(path, "LOCATION=" + QByteArray(100, 'o') + "\r\n" + row));
        QVERIFY(CopyWithLocation(path, path, "Hall"));
        QCOMPARE(test::ReadBytes(path), "LOCATION=Hall\r\n" + row);
    }

    void nothingChangesWhenAFileCannotBeOpened() {
        QTemporaryDir dir;
        const QString copy = dir.filePath("copy.log");
        QVERIFY(!CopyWithLocation(dir.filePath("missing.log"), copy, "Roof"));
        QVERIFY(!QFile::exists(copy));
        const QString path = dir.filePath("temp00.log");
        QVERIFY(test::WriteBytes(path, Type4Logger()));
        QVERIFY(!CopyWithLocation(path, dir.path(), "Roof"));
        QVERIFY(!CopyWithLocation(path, dir.filePath("no/such/folder.log"), "Roof"));
        QCOMPARE(test::ReadBytes(path), Type4Logger());
    }
};

QTEST_GUILESS_MAIN(LoggerSavingTest)
#include "test_logger_saving.moc"
