/*
 * Checks the free functions that turn an upgrade file name into its version entry, decide whether
 * a name has the upgrade extension, match a name against the main version the instrument reports,
 * and list a folder's upgrade files. The data rows cover edge cases such as a second point, an
 * upper-case extension or no point at all. The listing test builds a temporary folder of mixed
 * files and a subfolder, and expects only the matching files, in name order.
 */
#include <QTemporaryDir>
#include <QtTest>

#include "firmware/upgrade_files.h"
#include "support/file_bytes.h"

using namespace korvex;

class UpgradeFilesTest : public QObject {
    Q_OBJECT

  private slots:
    // The rows show how the entry is built from the text before the first point: its first
    // character, a point, then the rest. So "215.kv12" gives 2.15, "2.15.kv12" gives only "2.",
    // and "300" still gives 3.00 although it lacks the extension.
    void versionEntryAndExtension_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<bool>("upgradeExtension");
        QTest::newRow("three digits") << "215.kv12"
                                      << "VERSION KV12 : 2.15" << true;
        QTest::newRow("a point in the version") << "2.15.kv12"
                                                << "VERSION KV12 : 2." << false;
        QTest::newRow("upper-case extension") << "216.KV12"
                                              << "VERSION KV12 : 2.16" << false;
        QTest::newRow("no point") << "300"
                                  << "VERSION KV12 : 3.00" << false;
    }
    void versionEntryAndExtension() {
        QFETCH(QString, name);
        QFETCH(QString, entry);
        QFETCH(bool, upgradeExtension);
        QCOMPARE(VersionEntry(name), entry);
        QCOMPARE(HasUpgradeExtension(name), upgradeExtension);
    }

    // The match is exact on the version text: "VERSION 2.150" is not 2.15, a BOOT answer never
    // matches even with the same digits, and a null answer matches nothing.
    void installedVersion_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("mainVersion");
        QTest::addColumn<bool>("installed");
        QTest::newRow("the same version") << "215.kv12"
                                          << "VERSION 2.15" << true;
        QTest::newRow("another version") << "216.kv12"
                                         << "VERSION 2.15" << false;
        QTest::newRow("a longer version") << "215.kv12"
                                          << "VERSION 2.150" << false;
        QTest::newRow("the boot program's") << "100.kv12"
                                            << "BOOT 1.00" << false;
        QTest::newRow("no answer") << "215.kv12" << QString() << false;
    }
    void installedVersion() {
        QFETCH(QString, name);
        QFETCH(QString, mainVersion);
        QTEST(IsInstalledVersion(name, mainVersion), "installed");
    }

    void listsTheUpgradeFilesInNameOrder() {
        QTemporaryDir folder;
        // Every file gets the same one-record content, so only the names decide what is listed.
        for (const char* name : {"215.kv12", "100.kv12", "notes.txt", "loaderF.hex"}) {
            QVERIFY(test::WriteBytes(folder.filePath(name), ":00000001FF\r\n"));
        }
        QVERIFY(QDir(folder.path()).mkdir("300.kv12"));  // a folder is no upgrade file
        // The folder named 300.kv12 is skipped, and 100 comes before 215 although 215 was written
        // first.
        const std::vector<UpgradeFile> files = ListUpgradeFiles(folder.path());
        QCOMPARE(files.size(), std::size_t{2});
        QCOMPARE(files[0].fileName, QString("100.kv12"));
        QCOMPARE(files[0].versionEntry, QString("VERSION KV12 : 1.00"));
        QCOMPARE(files[1].fileName, QString("215.kv12"));
        // A folder that does not exist gives an empty list rather than a failure.
        QVERIFY(ListUpgradeFiles(folder.filePath("missing")).empty());
    }
};

QTEST_GUILESS_MAIN(UpgradeFilesTest)
#include "test_upgrade_files.moc"
