/*
 * Checks the names given to received logger files. ProposedLoggerFileName builds a single logger's
 * name from its number, date and location, and it turns typed text into lower-case pieces joined
 * by hyphens. FreeMultipleLoggerPath picks a path in a folder for a receive of all loggers and
 * steps past any name that is already taken.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "loggers/logger_names.h"

using namespace korvex;

class LoggerNamesTest : public QObject {
    Q_OBJECT

  private slots:
    void proposedName_data() {
        QTest::addColumn<int>("logger");
        QTest::addColumn<QByteArray>("date");
        QTest::addColumn<QByteArray>("location");
        QTest::addColumn<QString>("name");
        // The logger number has two digits, the dd/mm/yyyy date becomes yyyy-mm-dd, and the
        // location is lower-cased with the space turned into a hyphen.
        QTest::newRow("all parts") << 7 << QByteArray("24/12/2026") << QByteArray("Roof A")
                                   << "logger-07-2026-12-24-roof-a.log";
        QTest::newRow("no location")
            << 54 << QByteArray("01/10/2026") << QByteArray() << "logger-54-2026-10-01.log";
        // Nothing of a typed location can leave the folder or hide the extension.
        QTest::newRow("unsafe location")
            << 3 << QByteArray("01/10/2026") << QByteArray("../Dach Z\xFCrich/.. *")
            << "logger-03-2026-10-01-dach-z-rich.log";
        // A date that is not dd/mm/yyyy is left out, and a location with nothing but hyphens adds
        // no part at all.
        QTest::newRow("no date") << 3 << QByteArray("1.10.26") << QByteArray("--")
                                 << "logger-03.log";
    }
    void proposedName() {
        QFETCH(int, logger);
        QFETCH(QByteArray, date);
        QFETCH(QByteArray, location);
        QFETCH(QString, name);
        QCOMPARE(ProposedLoggerFileName(logger, date.toStdString(), location.toStdString()), name);
    }

    // A receive never writes over an earlier file, nor through a link in the folder.
    void freeNameForAllLoggers() {
        QTemporaryDir dir;
        // The seconds are not part of the name, so 14:05:59 gives 1405.
        const QDateTime start(QDate(2026, 12, 24), QTime(14, 5, 59));
        const QString first = QDir(dir.path()).filePath("loggers-2026-12-24-1405.log");
        // The returned path may use native separators, so it is normalized before comparing with
        // the QDir-built path.
        QCOMPARE(QDir::fromNativeSeparators(FreeMultipleLoggerPath(dir.path(), start)), first);
        QFile taken(first);
        QVERIFY(taken.open(QIODevice::WriteOnly));
        // The -2 name is a link to a file that does not exist; it still counts as taken, so the
        // next free name is -3.
        QVERIFY(
            QFile::link(dir.filePath("nowhere"), dir.filePath("loggers-2026-12-24-1405-2.log")));
        QCOMPARE(QDir::fromNativeSeparators(FreeMultipleLoggerPath(dir.path(), start)),
                 dir.filePath("loggers-2026-12-24-1405-3.log"));
    }
};

QTEST_GUILESS_MAIN(LoggerNamesTest)
#include "test_logger_names.moc"
