/*
 * Tests how LoadSettingsFromArguments builds a simulation workspace from the --simulate option. It
 * checks that the demo files are copied from resources into the workspace and that the workspace
 * gets its own st.stg. init points HOME and the data and config folders into a temporary folder
 * and makes the start folder current. This lets the tests check that a simulated run leaves the
 * start, program and home folders alone. Other tests check three more things: a second start keeps
 * the user's edits, a run without the option uses the real folders, and the demo files pass the
 * program's own stream and plan checks.
 */
#include <QtTest>

#include "base/settings.h"
#include "base/settings_file.h"
#include "plans/plan_reading.h"
#include "simulator/simulation.h"
#include "support/file_bytes.h"
#include "transfer/send_transfers.h"

using korvex::CurrentSettings;
using korvex::LoadSettingsFromArguments;
using korvex::test::ReadBytes;
using korvex::test::WriteBytes;

namespace {

// Copied into the workspace's channel plan folder.
const QStringList kLibraryFiles = {"uhf-europe.c12", "cable-europe.c12", "demo.t12"};
// Copied into the workspace's firmware folder.
const QStringList kUpgradeFiles = {"215.kv12", "216.kv12"};

QString Native(const QString& path) {
    return QDir::toNativeSeparators(path);
}

// Every file and folder under `dir`, relative to it, in a stable order.
QStringList Tree(const QString& dir) {
    QStringList entries;
    // Hidden entries are listed as well, so dot folders such as .local under the home folder are
    // seen too.
    QDirIterator it(dir, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        entries << QDir(dir).relativeFilePath(it.next());
    }
    // Sorting gives the listing a stable order for comparisons. A folder that does not exist gives
    // an empty list.
    entries.sort();
    return entries;
}

}  // namespace

class DemoWorkspaceTest : public QObject {
    Q_OBJECT

  private slots:
    // The technician's own places (home, data and config folders, the folder the program is
    // started in, the program's folder) all point into the test's folder, so the test can see
    // that a simulated run leaves them alone.
    void init() {
        dir_ = std::make_unique<QTemporaryDir>();
        QVERIFY(dir_->isValid());
        for (const char* name : {"home", "start", "program"}) {
            QVERIFY(QDir().mkpath(dir_->filePath(name)));
        }
        // The variables are encoded as file names, so they are set in the form the file system
        // expects.
        qputenv("HOME", QFile::encodeName(Home()));
        qputenv("XDG_DATA_HOME", QFile::encodeName(Home() + "/.local/share"));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(Home() + "/.config"));
        // The current folder stands for the folder the program is started in. A run without
        // --simulate takes it as its start directory.
        QVERIFY(QDir::setCurrent(Start()));
    }

    // Moves the current folder out of the test folder, which the next init replaces.
    void cleanup() { QVERIFY(QDir::setCurrent(QDir::tempPath())); }

    void newWorkspaceGetsTheDemoFilesAndItsOwnSettings() {
        // The first argument is the program name. Program() is passed as the program's own folder.
        LoadSettingsFromArguments({"korvex12", "--simulate=" + Simulation()}, Program());
        const QString workspace = Native(Simulation() + "/workspace");
        const korvex::Settings& settings = CurrentSettings();
        QCOMPARE(settings.startDir, workspace);
        QCOMPARE(settings.channelPlanDir, Native(workspace + "/Channel"));
        QCOMPARE(settings.firmwareDir, Native(workspace + "/Version"));
        QCOMPARE(settings.tempDir, Native(workspace + "/Temp"));

        korvex::Settings kept;
        // The workspace's st.stg records the same three folders the settings now hold.
        QVERIFY(korvex::ReadSettingsFile(workspace + "/st.stg", kept));
        QCOMPARE(kept.channelPlanDir, settings.channelPlanDir);
        QCOMPARE(kept.firmwareDir, settings.firmwareDir);
        QCOMPARE(kept.tempDir, settings.tempDir);

        QCOMPARE(ReadBytes(workspace + "/loaderF.hex"), ReadBytes(":/demo/loaderF.hex"));
        for (const QString& name : kLibraryFiles) {
            const QString copy = settings.channelPlanDir + "/" + name;
            QCOMPARE(ReadBytes(copy), ReadBytes(":/demo/" + name));
            // The copies must be writable, so the user can edit a plan in the demo.
            QVERIFY2(QFileInfo(copy).isWritable(), qPrintable(name));
        }
        for (const QString& name : kUpgradeFiles) {
            QCOMPARE(ReadBytes(settings.firmwareDir + "/" + name), ReadBytes(":/demo/" + name));
        }
        // The lower-case work folders must exist as folders too.
        for (const char* work : {"channel", "temp", "version"}) {
            QVERIFY2(QFileInfo(workspace + "/" + work).isDir(), work);
        }
    }

    void secondStartKeepsWhatTheUserChanged() {
        const QStringList arguments = {"korvex12", "--simulate=" + Simulation()};
        LoadSettingsFromArguments(arguments, Program());
        const QString workspace = Simulation() + "/workspace";
        const QString plan = workspace + "/Channel/uhf-europe.c12";
        // Edits one plan and deletes another demo file, then points the channel plan folder
        // elsewhere in st.stg. A second start must respect all three changes.
        const QByteArray edited = ReadBytes(plan).replace("CHANNEL8(UHF,", "CHANNEL8(MINE,");
        QVERIFY(WriteBytes(plan, edited));
        QVERIFY(QFile::remove(workspace + "/Channel/demo.t12"));
        const QString otherLibrary = Native(dir_->filePath("other library"));
        // The arguments are the port, the channel plan folder, the firmware folder and the temp
        // folder.
        QVERIFY(korvex::WriteSettingsFile(workspace + "/st.stg", "1", otherLibrary,
                                          Native(workspace + "/Version"),
                                          Native(workspace + "/Temp")));

        LoadSettingsFromArguments(arguments, Program());
        QCOMPARE(ReadBytes(plan), edited);
        QVERIFY(!QFile::exists(workspace + "/Channel/demo.t12"));
        QCOMPARE(CurrentSettings().channelPlanDir, otherLibrary);
        // No demo files are copied into the newly named channel plan folder.
        QVERIFY(Tree(otherLibrary).isEmpty());
    }

    void simulatedRunLeavesTheTechniciansPlacesAlone_data() {
        QTest::addColumn<bool>("givenDirectory");
        QTest::newRow("--simulate=DIR") << true;
        QTest::newRow("--simulate") << false;
    }
    void simulatedRunLeavesTheTechniciansPlacesAlone() {
        QFETCH(bool, givenDirectory);
        const QString option = givenDirectory ? "--simulate=" + Simulation() : "--simulate";
        // Without a directory, the workspace goes under the data folder, which init placed inside
        // the home folder.
        const QString workspace = givenDirectory
                                      ? Simulation() + "/workspace"
                                      : Home() + "/.local/share/korvex12-simulator/workspace";
        LoadSettingsFromArguments({"korvex12", option}, Program());
        QCOMPARE(CurrentSettings().startDir, Native(workspace));
        QVERIFY(QFileInfo::exists(workspace + "/st.stg"));
        QVERIFY(Tree(Start()).isEmpty());
        QVERIFY(Tree(Program()).isEmpty());
        for (const QString& entry : Tree(Home())) {
            // Each entry under home must be either a parent of the workspace or inside it. For
            // example, ".local" passes as a parent, while any other new file in home fails.
            QVERIFY2(workspace.startsWith(Home() + "/" + entry) ||
                         (Home() + "/" + entry).startsWith(workspace),
                     qPrintable(entry));
        }
    }

    // Without the option the start directory, and with it the loader sent to an instrument,
    // stay the technician's own.
    void realRunKeepsTheRealStartDirectory() {
        // Without the option, the start directory is the current folder and the channel plans are
        // looked for in the program folder. No loader or demo file is copied there.
        LoadSettingsFromArguments({"korvex12"}, Program());
        QCOMPARE(CurrentSettings().startDir, Native(Start()));
        QCOMPARE(CurrentSettings().channelPlanDir, Native(Program() + "/Channel"));
        QVERIFY(!QFile::exists(Start() + "/loaderF.hex"));
        QVERIFY(!QFile::exists(Program() + "/Channel/demo.t12"));
    }

    // The demo files must pass the very checks a transmission applies, or the demo would
    // fail at its first "Transmit".
    void demoFilesAreWhatTheProgramAccepts() {
        const QString loader = dir_->filePath("loaderF.hex");
        QVERIFY(QFile::copy(":/demo/loaderF.hex", loader));
        // The loader is checked as a loader stream and each upgrade as a firmware stream. Zero
        // means accepted.
        QCOMPARE(korvex::CheckStreamFile(loader, korvex::kStreamLoader), 0);
        QStringList hexFiles = {loader};
        for (const QString& name : kUpgradeFiles) {
            const QString upgrade = dir_->filePath(name);
            QVERIFY(QFile::copy(":/demo/" + name, upgrade));
            QCOMPARE(korvex::CheckStreamFile(upgrade, korvex::kStreamFirmware), 0);
            hexFiles << upgrade;
        }
        for (const QString& name : QStringList{"uhf-europe.c12", "cable-europe.c12"}) {
            // The plans are read straight from the resources, and each must read with no faults.
            const std::optional<korvex::PlanReading> reading = korvex::ReadPlan(":/demo/" + name);
            QVERIFY(reading);
            QVERIFY2(reading->faults.empty(), qPrintable(name));
        }

        // An extra check by an external tool is run only when it can be found on the path. Each
        // hex file must be accepted as Intel hex with exit code 0.
        const QString srecInfo = QStandardPaths::findExecutable("srec_info");
        if (srecInfo.isEmpty()) {
            QSKIP("srecord is not installed");
        }
        for (const QString& file : hexFiles) {
            QProcess info;
            info.start(srecInfo, {file, "-Intel"});
            QVERIFY(info.waitForFinished());
            QCOMPARE(info.exitCode(), 0);
        }
    }

  private:
    QString Home() const { return dir_->filePath("home"); }
    QString Start() const { return dir_->filePath("start"); }
    QString Program() const { return dir_->filePath("program"); }
    // This folder is not created in init, so LoadSettingsFromArguments has to create it.
    QString Simulation() const { return dir_->filePath("sim"); }

    std::unique_ptr<QTemporaryDir> dir_;
};

QTEST_GUILESS_MAIN(DemoWorkspaceTest)
#include "test_demo_workspace.moc"
