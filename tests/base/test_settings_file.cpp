/*
 * Tests the st.stg settings file. It has a fixed eight-line layout under a banner, and reading
 * picks the PORT, LIBRARY, VERSION and TEMP values into a Settings. LoadSettings combines that
 * file with defaults under the program folder and creates the folders it ends up with. Reads start
 * from OldSettings, so any field still reading old shows a key the file did not set. Each test
 * runs in a new temporary folder made current, where LoadSettings finds st.stg.
 */
#include <QtTest>
#include <clocale>

#include "base/settings.h"
#include "base/settings_file.h"
#include "support/file_bytes.h"

using namespace korvex;
using namespace korvex::test;

namespace {

QString Native(const QString& path) {
    return QDir::toNativeSeparators(path);
}

// Settings whose every value reads "old", to see which ones a file changes.
Settings OldSettings() {
    Settings settings;
    settings.channelPlanDir = settings.firmwareDir = settings.tempDir = "old";
    settings.portName = "old";
    return settings;
}

// The three banner lines that begin every written file; because they match no key, reading passes
// over them.
const QByteArray kBanner =
    "#=====================================\r\n"
    "KORVEX Vantage S:    PC REMOTE PROGRAM\r\n"
    "#=====================================\r\n";

}  // namespace

class SettingsFileTest : public QObject {
    Q_OBJECT

  private slots:
    void init() {
        dir_ = std::make_unique<QTemporaryDir>();
        QVERIFY(dir_->isValid());
        QVERIFY(QDir::setCurrent(dir_->path()));
        // LoadSettings stores into the shared CurrentSettings, so each test starts it from
        // defaults.
        CurrentSettings() = Settings{};
    }
    void cleanup() { QDir::setCurrent(QDir::tempPath()); }

    // The banner, four key lines and [END], each ending in CR LF, make the eight lines.
    void writesTheEightLinesWithCrLf() {
        const QString path = dir_->filePath("st.stg");
        QVERIFY(WriteSettingsFile(path, "1", "/plans", "/firmware", "/scratch"));
        QCOMPARE(ReadBytes(path), kBanner +
                                      "PORT=1\r\nLIBRARY=/plans\r\nVERSION=/firmware\r\n"
                                      "TEMP=/scratch\r\n[END]\r\n");
    }

    // Keys must match exactly at the start of the line, so library= and a line with a leading
    // space are ignored. A TEMPORARY line sets the temp folder too, and the value is everything
    // after the first equals sign. An empty value or a missing equals sign leaves the old setting.
    // The 150-character path is longer than one read piece yet is read whole, and a last line with
    // no line end still counts.
    void readTakesTheKeyLines_data() {
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<QString>("port");
        QTest::addColumn<QString>("library");
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("temp");
        QTest::newRow("written file")
            << kBanner + "PORT=3\r\nLIBRARY=/a\r\nVERSION=/b\r\nTEMP=/c\r\n[END]\r\n"
            << "3"
            << "/a"
            << "/b"
            << "/c";
        QTest::newRow("LF only, no banner") << QByteArray("TEMP=/t\nLIBRARY=/l\n") << "old"
                                            << "/l"
                                            << "old"
                                            << "/t";
        QTest::newRow("TEMPORARY is the temp line") << QByteArray("TEMPORARY=X\r\n") << "old"
                                                    << "old"
                                                    << "old"
                                                    << "X";
        QTest::newRow("value after the first equals") << QByteArray("VERSION=/v=1\r\n") << "old"
                                                      << "old"
                                                      << "/v=1"
                                                      << "old";
        QTest::newRow("key without a value leaves the setting")
            << QByteArray("LIBRARY\r\nVERSION=\r\n") << "old"
            << "old"
            << "old"
            << "old";
        QTest::newRow("other lines ignored")
            << QByteArray("library=/x\r\n LIBRARY=/y\r\n[END]\r\n") << "old"
            << "old"
            << "old"
            << "old";
        const QByteArray longPath = "/" + QByteArray(150, 'd') + "/channel";
        QTest::newRow("path longer than a piece") << "LIBRARY=" + longPath + "\r\nVERSION=/v\r\n"
                                                  << "old" << QString(longPath) << "/v"
                                                  << "old";
        QTest::newRow("last line without line end") << QByteArray("PORT=7") << "7"
                                                    << "old"
                                                    << "old"
                                                    << "old";
    }

    void readTakesTheKeyLines() {
        QFETCH(QByteArray, contents);
        const QString path = dir_->filePath("st.stg");
        QVERIFY(WriteBytes(path, contents));
        Settings settings = OldSettings();
        QVERIFY(ReadSettingsFile(path, settings));
        // portName is a std::string, so it is converted before being compared with the QString
        // column.
        QFETCH(QString, port);
        QCOMPARE(QString::fromStdString(settings.portName), port);
        QTEST(settings.channelPlanDir, "library");
        QTEST(settings.firmwareDir, "version");
        QTEST(settings.tempDir, "temp");
    }

    // A missing file returns false and leaves every field as it was.
    void readOfAMissingFileChangesNothing() {
        Settings settings = OldSettings();
        QVERIFY(!ReadSettingsFile(dir_->filePath("none.stg"), settings));
        QCOMPARE(settings.channelPlanDir, QString("old"));
        QCOMPARE(settings.portName, std::string("old"));
    }

    // Each row must still read through and return true: 4096 generated bytes, a line far longer
    // than a piece, 10000 characters with no line end, embedded zero bytes, an empty file, and CRs
    // with no LF.
    void hostileFilesAreReadSafely_data() {
        QTest::addColumn<QByteArray>("contents");
        QByteArray binary;
        for (int i = 0; i < 4096; ++i) {
            binary.append(static_cast<char>((i * 37 + 11) & 0xFF));
        }
        QTest::newRow("binary") << binary;
        QTest::newRow("10000-character line") << "TEMP=" + QByteArray(10000, 'x') + "\r\n";
        QTest::newRow("10000 characters without line end") << QByteArray(10000, '=');
        // The explicit length of 20 keeps the embedded zero bytes; the char-pointer constructor
        // would stop at the first one.
        QTest::newRow("zero bytes") << QByteArray("PORT=\0\0\0\r\nTEMP\0=/z\r\n", 20);
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("lone CRs") << QByteArray("PORT=1\rLIBRARY=/x\r\r\r");
    }

    void hostileFilesAreReadSafely() {
        QFETCH(QByteArray, contents);
        const QString path = dir_->filePath("st.stg");
        QVERIFY(WriteBytes(path, contents));
        Settings settings;
        QVERIFY(ReadSettingsFile(path, settings));
    }

    // A regular file where the folder should be makes the target impossible to create, and the
    // blocking file is left untouched.
    void writeIntoAMissingFolderFails() {
        const QString blocker = dir_->filePath("plain-file");
        QVERIFY(WriteBytes(blocker, "not a folder"));
        QVERIFY(!WriteSettingsFile(blocker + "/st.stg", "1", "/a", "/b", "/c"));
        QCOMPARE(ReadBytes(blocker), QByteArray("not a folder"));
    }

    void refusedWriteKeepsThePreviousFile() {
        const QString path = dir_->filePath("st.stg");
        QVERIFY(WriteSettingsFile(path, "1", "/a", "/b", "/c"));
        const QByteArray before = ReadBytes(path);
        // A line break would add a line of its own (here a forged PORT line).
        QVERIFY(!WriteSettingsFile(path, "1", "/a\nPORT=9", "/b", "/c"));
        QCOMPARE(ReadBytes(path), before);
    }

    // LoadSettings takes the start folder from the current folder and the port and library from
    // the st.stg found there. The version and temp folders come from defaults under the given
    // program folder, and every folder it ends with is created.
    void fileValuesWinAtStartUp() {
        const QString program = dir_->filePath("program");
        QVERIFY(QDir().mkpath(program));
        const QString plans = Native(dir_->filePath("my plans"));
        QVERIFY(WriteBytes(dir_->filePath("st.stg"),
                           kBanner + "PORT=2\r\nLIBRARY=" + plans.toLocal8Bit() + "\r\n[END]\r\n"));
        LoadSettings(program);
        const Settings& settings = CurrentSettings();
        QCOMPARE(settings.startDir, Native(QDir::currentPath()));
        QCOMPARE(settings.portName, std::string("2"));
        QCOMPARE(settings.channelPlanDir, plans);
        QCOMPARE(settings.firmwareDir, Native(program + "/Version"));
        QCOMPARE(settings.tempDir, Native(program + "/Temp"));
        for (const QString& made :
             {settings.channelPlanDir, settings.firmwareDir, settings.tempDir}) {
            QVERIFY2(QFileInfo(made).isDir(), qPrintable(made));
        }
    }

    // With no st.stg, the port defaults to 1 and the library to Channel under the program folder,
    // which is created. The numeric locale is first set from the environment, and LoadSettings
    // must leave it as C.
    void defaultsWithoutASettingsFile() {
        const QString program = dir_->filePath("program");
        QVERIFY(QDir().mkpath(program));
        std::setlocale(LC_NUMERIC, "");
        LoadSettings(program);
        QCOMPARE(std::string(std::setlocale(LC_NUMERIC, nullptr)), std::string("C"));
        QCOMPARE(CurrentSettings().portName, std::string("1"));
        QCOMPARE(CurrentSettings().channelPlanDir, Native(program + "/Channel"));
        QVERIFY(QFileInfo(program + "/Channel").isDir());
    }

    // Test mode points AppDataLocation at a test-only folder, so the real one is not touched. The
    // program folder does not exist, so the defaults go under application data, which is removed
    // at the end.
    void defaultsGoToApplicationDataWhenTheProgramFolderIsNotWritable() {
        QStandardPaths::setTestModeEnabled(true);
        const QString appData = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
        LoadSettings(dir_->filePath("no such program folder"));
        QStandardPaths::setTestModeEnabled(false);
        QCOMPARE(CurrentSettings().firmwareDir, Native(appData + "/Version"));
        QVERIFY(QFileInfo(appData + "/Version").isDir());
        QDir(appData).removeRecursively();
    }

  private:
    std::unique_ptr<QTemporaryDir> dir_;
};

QTEST_GUILESS_MAIN(SettingsFileTest)
#include "test_settings_file.moc"
