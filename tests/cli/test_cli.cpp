/*
 * Runs the command-line tool as a separate process and checks its exit code, standard output and
 * standard error, mostly against a simulated instrument kept in the folder named by --simulate.
 * That folder holds instrument.ini, with instrument settings and fault switches, and an optional
 * answers.txt of replayed answers. It also holds a journal.log of queries and answers and, for the
 * demo, a workspace with Channel, Version, Loggers and temp folders. Each test gets a new
 * temporary folder that is also the process's working folder, so relative arguments such as sim
 * and out resolve there. Tests then check which files the tool left behind.
 */
#include <QtTest>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#include <csignal>
#endif

#include "plans/plan_file.h"
#include "support/bad_plans.h"
#include "support/file_bytes.h"
#include "support/full_group.h"

using namespace Qt::Literals::StringLiterals;
using korvex::ChannelPlan;
using korvex::LoadPlanFile;
using korvex::test::BadPlan;
using korvex::test::BadPlans;
using korvex::test::FullPlan;
using korvex::test::PlanDifference;
using korvex::test::ReadBytes;
using korvex::test::WriteBytes;
using korvex::test::WriteFullPlans;

namespace {

// The result of one run; exitCode stays -1 when the tool did not finish in time.
struct Run {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// The tool also runs outside a desktop session (a script, a service, ssh), where nothing
// sets the session's runtime folder; it must stay quiet there too.
QProcessEnvironment SessionlessEnvironment() {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("XDG_RUNTIME_DIR");
    return environment;
}

// Starts the tool in workingDir and waits up to 60 seconds. A hung tool is killed and an empty Run
// is returned, whose exit code of -1 fails any exit-code check. Output is read only after exit, so
// both channels are compared whole.
Run RunCli(const QStringList& arguments, const QString& workingDir,
           const QProcessEnvironment& environment = SessionlessEnvironment()) {
    QProcess process;
    process.setWorkingDirectory(workingDir);
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(KORVEX_CLI), arguments);
    if (!process.waitForFinished(60000)) {
        process.kill();
        return {};
    }
    return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}

// Fixture paths are absolute, built from a folder the build defines, so they resolve the same from
// any working folder.
QString Fixture(const QString& name) {
    return QStringLiteral(KORVEX_TEST_FIXTURES "/") + name;
}

QString LoggerFixture(const QString& name) {
    return QStringLiteral(KORVEX_LOGGER_FIXTURES "/") + name;
}

}  // namespace

class CliTest : public QObject {
    Q_OBJECT

  private slots:
    // A fresh folder per test: the simulated instrument and the outputs must not carry over.
    void init() {
        // Replacing dir_ deletes the previous test's folder along with whatever the tool wrote
        // there.
        dir_ = std::make_unique<QTemporaryDir>();
        QVERIFY(dir_->isValid());
    }

    // A known code prints its message on standard output and exits 0. A code with no message,
    // including 0, and text that is not a number exit 1 with the reason on standard error.
    void explain_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QByteArray>("out");
        QTest::addColumn<QByteArray>("err");
        QTest::newRow("user break")
            << "-98" << 0 << QByteArray("User  Break (-98)\n") << QByteArray();
        QTest::newRow("offset") << "-213" << 0 << QByteArray("Error:Incorrect Offset (-213)\n")
                                << QByteArray();
        QTest::newRow("no message")
            << "-18" << 1 << QByteArray() << QByteArray("explain: -18 has no message\n");
        QTest::newRow("success code")
            << "0" << 1 << QByteArray() << QByteArray("explain: 0 has no message\n");
        QTest::newRow("not a number")
            << "abc" << 1 << QByteArray()
            << QByteArray("explain: \"abc\" is not a code; codes are whole numbers such as -98\n");
    }
    void explain() {
        QFETCH(QString, code);
        QFETCH(int, exitCode);
        QFETCH(QByteArray, out);
        QFETCH(QByteArray, err);
        const Run run = RunCli({"explain", code}, dir_->path());
        QCOMPARE(run.exitCode, exitCode);
        QCOMPARE(run.out, out);
        QCOMPARE(run.err, err);
    }

    // A command missing its argument is a usage error: exit 2, kept apart from the exit 1 of a
    // failed operation.
    void usageErrorsExit2() {
        const Run run = RunCli({"explain"}, dir_->path());
        QCOMPARE(run.exitCode, 2);
        QVERIFY(run.err.startsWith("usage: "));
    }

    // The sim folder does not exist yet; the tool creates a default instrument there, whose
    // identity lines are fixed.
    void identifySimulatedInstrument() {
        const Run run = RunCli({"--simulate=" + dir_->filePath("sim"), "identify"}, dir_->path());
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out, QByteArray("Model: KORVEX-12/COFDM\n"
                                     "KORVEX-12 Version: VERSION 2.15\n"
                                     "Serial Number: 12-004711\n"
                                     "IO Interface Version: 1.02\n"
                                     "Device State: 114\n"));
        QVERIFY(run.err.isEmpty());
    }

    // Only an instrument running one of its programs counts as identified.
    void identifyExitCode_data() {
        QTest::addColumn<QByteArray>("instrument");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QByteArray>("state");
        QTest::newRow("boot program")
            << QByteArray("[instrument]\nprogram=boot\n") << 0 << QByteArray("Device State: 112\n");
        QTest::newRow("answers of no known form")
            << QByteArray("[faults]\ngarbageAnswers=1000\n") << 1 << QByteArray();
        QTest::newRow("no instrument")
            << QByteArray("[faults]\nattached=false\n") << 1 << QByteArray("Device State: --\n");
    }
    // Only the end of the output is compared. A boot program still identifies with exit 0, while
    // unrecognised answers print no state line and a detached instrument prints -- for it; both of
    // those exit 1.
    void identifyExitCode() {
        QFETCH(QByteArray, instrument);
        QFETCH(int, exitCode);
        QFETCH(QByteArray, state);
        const QString sim = SimulatorWith(instrument);
        const Run run = RunCli({"--simulate=" + sim, "identify"}, dir_->path());
        QCOMPARE(run.exitCode, exitCode);
        QVERIFY2(run.out.endsWith(state), run.out.constData());
    }

    // Without an instrument each command says so once.
    void noInstrumentAnswers_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("set-clock") << QStringList{"set-clock"};
        QTest::newRow("send-group") << QStringList{"send-group", "group.t12", "--yes"};
        QTest::newRow("receive-plans") << QStringList{"receive-plans", "out"};
    }
    // attached=false removes the instrument, so each command must fail with exit 1 and exactly one
    // -96 line on standard error.
    void noInstrumentAnswers() {
        QFETCH(QStringList, arguments);
        const QString sim = SimulatorWith("[faults]\nattached=false\n");
        const Run run = RunCli(QStringList{"--simulate=" + sim} + arguments, dir_->path());
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(run.err, QByteArray("Communication Error (-96)\n"));
    }

    // A spoofed instrument must not reach the terminal with escape sequences.
    void instrumentTextIsPrintedEscaped() {
        // The serial number stored through QSettings holds the bytes 0x1B and 0x9B and a
        // backslash; the tool must print them as \x1B, \x9B and a doubled backslash.
        const QString sim = dir_->filePath("sim");
        QVERIFY(QDir().mkpath(sim));
        {
            QSettings ini(sim + "/instrument.ini", QSettings::IniFormat);
            ini.setValue("instrument/serialNumber", QString::fromLatin1("12-\x1b[2J\x9b\\1"));
        }
        const Run run = RunCli({"--simulate=" + sim, "identify"}, dir_->path());
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.out.contains("Serial Number: 12-\\x1B[2J\\x9B\\\\1\n"), run.out.constData());
    }

    // Standard output must be a single line giving a date in two-, two- and four-digit groups and
    // a time, and the simulator records the setting under setTo= in instrument.ini.
    void setClockReachesTheInstrument() {
        const QString sim = dir_->filePath("sim");
        const Run run = RunCli({"--simulate=" + sim, "set-clock"}, dir_->path());
        QCOMPARE(run.exitCode, 0);
        QVERIFY(run.err.isEmpty());
        static const QRegularExpression said(
            "^Instrument clock set to \\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d\n$");
        QVERIFY2(said.match(QString::fromLatin1(run.out)).hasMatch(), run.out.constData());
        QVERIFY(ReadBytes(sim + "/instrument.ini").contains("setTo="));
    }

    // A clock the instrument refused to set is a failure: no line says it was set.
    void refusedClockIsNoSuccess() {
        // forcedStatus=2 makes the simulator refuse the setting; the tool prints nothing on
        // standard output, and its error ends with -89.
        const QString sim = SimulatorWith("[faults]\nforcedStatus=2\n");
        const Run run = RunCli({"--simulate=" + sim, "set-clock"}, dir_->path());
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(run.out, QByteArray());
        QVERIFY2(run.err.endsWith("(-89)\n"), run.err.constData());
    }

    // check-plan prints one fault per line on standard output and exits 1, or prints a single
    // no-faults line and exits 0. A channel count outside 1 to 140 is reported with its file line
    // number.
    void checkPlan_data() {
        QTest::addColumn<QString>("plan");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QByteArray>("out");
        QTest::newRow("good") << "default.c12" << 0
                              << "No faults found in " + Fixture("default.c12").toUtf8() + "\n";
        QTest::newRow("faulty and short")
            << "faulty.c12" << 1
            << QByteArray(
                   "channel lines: 2 found, 3 announced by the plan line\n"
                   "row 2, Name: Error : Incorrect Channel Name (-33)\n"
                   "row 2, F.Dig: Error : Incorrect Frequency (-34)\n"
                   "row 2, Offset: Error:Incorrect Offset (-213)\n"
                   "row 2, S.R.: Error : Incorrect Symbol Rate (-71)\n");
        QTest::newRow("not a plan")
            << "one.t12" << 1
            << QByteArray("no CHANNEL8 line\nno ORDER line\nno [CHANNELS_ line\n");
        QTest::newRow("count zero")
            << "count_zero.c12" << 1
            << QByteArray("line 5: channel count \"0\" must be a whole number from 1 to 140\n");
        QTest::newRow("more than a plan holds")
            << "count_150.c12" << 1
            << QByteArray("line 5: channel count \"150\" must be a whole number from 1 to 140\n");
    }
    void checkPlan() {
        QFETCH(QString, plan);
        QFETCH(int, exitCode);
        QFETCH(QByteArray, out);
        const Run run = RunCli({"check-plan", Fixture(plan)}, dir_->path());
        QCOMPARE(run.exitCode, exitCode);
        QCOMPARE(run.out, out);
    }

    // Every reason a plan would not reach the instrument as the editor shows it, one a line.
    void checkPlanListsEveryFault_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QStringList>("faults");
        for (const BadPlan& plan : BadPlans()) {
            QTest::newRow(plan.name) << plan.text << plan.faults;
        }
    }
    // Only the first faults.size() lines are compared, so a plan may report further faults after
    // the listed ones. The file name is relative and resolves in the run folder.
    void checkPlanListsEveryFault() {
        QFETCH(QByteArray, text);
        QFETCH(QStringList, faults);
        QVERIFY(WriteBytes(dir_->filePath("bad.c12"), text));
        const Run run = RunCli({"check-plan", "bad.c12"}, dir_->path());
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(QString::fromLatin1(run.out).split('\n', Qt::SkipEmptyParts).mid(0, faults.size()),
                 faults);
    }

    // A folder named like a plan and an absent file both give the -65 open error on standard
    // error.
    void checkPlanSaysWhenAFileCannotBeRead() {
        QVERIFY(QDir().mkpath(dir_->filePath("folder.c12")));
        const QStringList paths = {"folder.c12", "absent.c12"};
        for (const QString& path : paths) {
            const Run run = RunCli({"check-plan", path}, dir_->path());
            QCOMPARE(run.exitCode, 1);
            QCOMPARE(run.err, QByteArray("Error : Unable To Open File (-65)\n"));
        }
    }

    // Logger files need neither the instrument nor the settings; paths are the run folder's.
    void loggerFileCommands_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("part");  // of the output
        QTest::addColumn<QString>("said");     // before the output's path
        QTest::newRow("print-file")
            << QStringList{"print-file", "roof.log", "roof.txt"}
            << QByteArray("DATALOGGER 7  Roof A") << "Print file written to ";
        QTest::newRow("export-csv")
            << QStringList{"export-csv", "roof.log", "roof.csv"}
            << QByteArray("\r\n7,Roof A,24/12/2026,14:05:30,dBuV,35,C21,") << "Exported to ";
        QTest::newRow("export-pdf") << QStringList{"export-pdf", "roof.log", "roof.pdf"}
                                    << QByteArray("%PDF-") << "Exported to ";
        QTest::newRow("export-csv, simulated")
            << QStringList{"--simulate=sim", "export-csv", "roof.log", "roof.csv"}
            << QByteArray("\r\n7,Roof A,") << "Exported to ";
    }
    // The fixture is copied into the run folder so that relative names resolve there. Standard
    // output names the output by its absolute path, and the output must contain the given text.
    // The last row shows that --simulate does not get in the way of a command that only uses
    // files.
    void loggerFileCommands() {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, part);
        QFETCH(QString, said);
        QVERIFY(QFile::copy(LoggerFixture("type4.log"), dir_->filePath("roof.log")));
        const Run run = RunCli(arguments, dir_->path());
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.err, QByteArray());
        QVERIFY(ReadBytes(dir_->filePath(arguments.last())).contains(part));
        QCOMPARE(run.out, (said + dir_->filePath(arguments.last()) + "\n").toUtf8());
    }

    void loggerFileCommandsFail_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("logger");
        QTest::addColumn<QString>("output");
        QTest::addColumn<QByteArray>("err");
        const QByteArray cannotOpen = "Error : Unable To Open File (-65)\n";
        const QByteArray cannotSave = "Error : Unable To Save File (-93)\n";
        QTest::newRow("print-file, no logger") << "print-file"
                                               << "none.log"
                                               << "out" << cannotOpen;
        QTest::newRow("export-csv, no logger") << "export-csv"
                                               << "none.log"
                                               << "out" << cannotOpen;
        QTest::newRow("export-pdf, no logger") << "export-pdf"
                                               << "none.log"
                                               << "out" << cannotOpen;
        QTest::newRow("print-file into a folder") << "print-file"
                                                  << "roof.log"
                                                  << "folder" << cannotSave;
        QTest::newRow("export-csv into a folder") << "export-csv"
                                                  << "roof.log"
                                                  << "folder" << cannotSave;
        QTest::newRow("export-pdf into a folder") << "export-pdf"
                                                  << "roof.log"
                                                  << "folder" << cannotSave;
    }
    // A missing logger gives -65 and an output that is a folder gives -93. Either way, nothing new
    // is left behind: the folder holds only what the test made.
    void loggerFileCommandsFail() {
        QFETCH(QString, command);
        QFETCH(QString, logger);
        QFETCH(QString, output);
        QFETCH(QByteArray, err);
        QVERIFY(QFile::copy(LoggerFixture("type4.log"), dir_->filePath("roof.log")));
        QVERIFY(QDir().mkpath(dir_->filePath("folder")));
        const Run run = RunCli({command, logger, output}, dir_->path());
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(run.err, err);
        QCOMPARE(QDir(dir_->path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
                 QStringList({"folder", "roof.log"}));
    }

    // group-image builds from one.t12 using the plan found in --library. The result must equal
    // default.hex byte for byte, and only the library and the image may remain in the run folder.
    void groupImageWritesTheInstrumentRecords() {
        const QString library = dir_->filePath("library");
        QVERIFY(QDir().mkpath(library));
        QVERIFY(QFile::copy(Fixture("default.c12"), library + "/default.c12"));
        const QString out = dir_->filePath("out.hex");
        const Run run =
            RunCli({"group-image", Fixture("one.t12"), out, "--library", library}, dir_->path());
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out, "Image of 1 plan written to " + out.toUtf8() + "\n");
        QCOMPARE(ReadBytes(out), ReadBytes(Fixture("default.hex")));
        QCOMPARE(QDir(dir_->path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
                 QStringList({"library", "out.hex"}));
    }

    void groupImageReportsGroupErrors_data() {
        QTest::addColumn<QString>("group");
        QTest::addColumn<QByteArray>("err");
        QTest::newRow("no member in the library")
            << Fixture("one.t12") << QByteArray("Error : No Channel Plan (-16)\n");
        QTest::newRow("missing group file")
            << Fixture("none.t12") << QByteArray("Error : Unable To Open File (-65)\n");
    }
    // With an empty library the group's member cannot be found (-16), and a missing group file
    // gives -65; in neither case is any image written.
    void groupImageReportsGroupErrors() {
        QFETCH(QString, group);
        QFETCH(QByteArray, err);
        const QString emptyLibrary = dir_->filePath("empty");
        QVERIFY(QDir().mkpath(emptyLibrary));
        const Run run =
            RunCli({"group-image", group, dir_->filePath("out.hex"), "--library", emptyLibrary},
                   dir_->path());
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(run.err, err);
        QVERIFY(!QFile::exists(dir_->filePath("out.hex")));
    }

    // A library folder that does not exist is named in the message as it was given, relative.
    void groupImageSaysWhenTheLibraryIsMissing() {
        const Run run = RunCli({"group-image", Fixture("one.t12"), "out.hex", "--library", "none"},
                               dir_->path());
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(run.err, QByteArray("the plan library folder \"none\" does not exist\n"));
    }

    // Replacing ,1,1) with ,0,1) in the fixture makes the plan announce a channel count of 0. The
    // error names the member as the group spells it, DEFAULT.c12, gives the line fault and then
    // -153, and no image is written.
    void groupImageNamesTheFaultyMember() {
        QVERIFY(QDir().mkpath(dir_->filePath("library")));
        QVERIFY(WriteBytes(dir_->filePath("library/default.c12"),
                           ReadBytes(Fixture("default.c12")).replace(",1,1)", ",0,1)")));
        const Run run = RunCli(
            {"group-image", Fixture("one.t12"), "out.hex", "--library", "library"}, dir_->path());
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(run.err, QByteArray("DEFAULT.c12: line 5: channel count \"0\" must be a whole "
                                     "number from 1 to 140\n"
                                     "Incorrect Format File (-153)\n"));
        QVERIFY(!QFile::exists(dir_->filePath("out.hex")));
    }

    // The demo group builds from the demo workspace's library; the paths given stay relative
    // to the folder the tool runs in, and the user's own folders are left alone.
    void simulatedGroupImageUsesTheDemoWorkspace() {
        // HOME and the XDG data and config folders point at an empty home, which must still be
        // empty afterwards, so the simulated run writes nothing into the user's own folders.
        const QString home = dir_->filePath("home");
        QVERIFY(QDir().mkpath(home));
        QProcessEnvironment environment = SessionlessEnvironment();
        environment.insert("HOME", home);
        environment.insert("XDG_DATA_HOME", home + "/.local/share");
        environment.insert("XDG_CONFIG_HOME", home + "/.config");
        const Run run =
            RunCli({"--simulate=sim", "group-image", "sim/workspace/Channel/demo.t12", "demo.hex"},
                   dir_->path(), environment);
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.err, QByteArray());
        QCOMPARE(run.out,
                 "Image of 2 plans written to " + dir_->filePath("demo.hex").toUtf8() + "\n");
        const QByteArray image = ReadBytes(dir_->filePath("demo.hex"));
        // The image must start with a *FL: record and end with the fixed record shown.
        QVERIFY(image.startsWith("*FL:"));
        QVERIFY(image.endsWith("*FL:00000001FF\r\n"));
        QCOMPARE(QDir(dir_->path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
                 QStringList({"demo.hex", "home", "sim"}));
        QVERIFY(QDir(home).isEmpty(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden));
    }

#ifdef Q_OS_UNIX
    // Writing over a device or a FIFO would replace it with a regular file.
    void groupImageNeverReplacesWhatIsNoFile_data() {
        QTest::addColumn<QString>("output");
        QTest::newRow("FIFO") << "fifo";
        // Only root could replace /dev/null, so for other users this row would pass without
        // testing the tool.
        if (::geteuid() == 0) {
            QTest::newRow("/dev/null") << "/dev/null";
        }
    }
    void groupImageNeverReplacesWhatIsNoFile() {
        QFETCH(QString, output);
        // The fifo row becomes a FIFO made inside this test's folder, whose path exists only once
        // init has run.
        if (output == "fifo") {
            output = dir_->filePath("fifo");
            QCOMPARE(::mkfifo(QFile::encodeName(output).constData(), 0600), 0);
        }
        QVERIFY(QDir().mkpath(dir_->filePath("library")));
        QVERIFY(QFile::copy(Fixture("default.c12"), dir_->filePath("library/default.c12")));
        const Run run = RunCli({"group-image", Fixture("one.t12"), output, "--library", "library"},
                               dir_->path());
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(run.err, QByteArray("Error : Unable To Save File (-93)\n"));
        // The FIFO or device is still there, and still not a regular file.
        QVERIFY(QFileInfo::exists(output));
        QVERIFY(!QFileInfo(output).isFile());
    }
#endif

    // The group goes into the simulated instrument, whichever program it runs, and comes back as
    // the same plans; a plan name already taken in the output folder gets a free one and the
    // file there stays.
    void sendGroupThenReceiveItBack_data() {
        // The marks at A80060, A80068 and A80070; the middle one says a plan group was being
        // programmed when the instrument stopped.
        const QByteArray marks = "marks=" + QByteArray("00000000C000000000000000").toHex() + "\n";
        QTest::addColumn<QByteArray>("instrument");
        QTest::newRow("main program") << QByteArray();
        QTest::newRow("boot program, mark set") << "[instrument]\nprogram=boot\n" + marks;
        QTest::newRow("loader, mark set") << "[instrument]\nprogram=loader\n" + marks;
    }
    // Three full plans go out through send-group and come back through receive-plans into out,
    // where full1.c12 is already taken by a file holding mine. The received copy is named
    // full1-1.c12 and the old file keeps its bytes. Each plan must equal the one WriteFullPlans
    // made, and received.t12 lists the names as written.
    void sendGroupThenReceiveItBack() {
        QFETCH(QByteArray, instrument);
        QVERIFY(QDir(dir_->path()).mkpath("library") && QDir(dir_->path()).mkpath("out"));
        const std::vector<QString> names = WriteFullPlans(dir_->filePath("library"), 3);
        QVERIFY(!names.empty());
        QVERIFY(WriteBytes(dir_->filePath("group.t12"),
                           "[FILES]\r\nfull0.c12\r\nfull1.c12\r\nfull2.c12\r\n[END]"));
        QVERIFY(WriteBytes(dir_->filePath("out/full1.c12"), "mine"));
        // Every call to SimulatorWith rewrites instrument.ini in the same sim folder, so this must
        // come before both runs.
        const QString simulate = "--simulate=" + SimulatorWith(instrument);

        const Run send = RunCli(
            {simulate, "send-group", "group.t12", "--library", "library", "--yes"}, dir_->path());
        QVERIFY2(send.exitCode == 0, send.err.constData());
        QCOMPARE(send.out, QByteArray("3 plans programmed into the instrument\n"));
        const Run receive = RunCli({simulate, "receive-plans", "out"}, dir_->path());
        QVERIFY2(receive.exitCode == 0, receive.err.constData());

        QCOMPARE(receive.out,
                 "plan 0: full0.c12 (140 channels)\n"
                 "plan 1: full1-1.c12 (140 channels)\n"
                 "plan 2: full2.c12 (140 channels)\n"
                 "group: out/received.t12\n"
                 "3 plans received into " +
                     dir_->filePath("out").toUtf8() + "\n");
        QCOMPARE(ReadBytes(dir_->filePath("out/full1.c12")), QByteArray("mine"));
        const QStringList received = {"full0.c12", "full1-1.c12", "full2.c12"};
        for (int i = 0; i < 3; ++i) {
            ChannelPlan plan;
            QVERIFY(LoadPlanFile(dir_->filePath("out/" + received[i]), plan));
            const std::string difference = PlanDifference(FullPlan(i), plan);
            QVERIFY2(difference.empty(), difference.c_str());
        }
        QVERIFY(ReadBytes(dir_->filePath("out/received.t12"))
                    .contains("[FILES]\r\nfull0.c12\r\nfull1-1.c12\r\nfull2.c12\r\n[END]"));
    }

    // From a script, only --yes programs the instrument.
    void sendGroupAsksBeforeSending() {
        // The process's standard input is not a terminal, so without --yes the tool prints its
        // warning and ends with exit 1. No *BO command may appear in the journal.
        QVERIFY(QDir(dir_->path()).mkpath("library"));
        QVERIFY(!WriteFullPlans(dir_->filePath("library"), 1).empty());
        QVERIFY(WriteBytes(dir_->filePath("group.t12"), "[FILES]\r\nfull0.c12\r\n[END]"));
        const QString sim = dir_->filePath("sim");
        const Run run = RunCli(
            {"--simulate=" + sim, "send-group", "group.t12", "--library", "library"}, dir_->path());
        QCOMPARE(run.exitCode, 1);
        QVERIFY(run.err.startsWith("WARNING !!!\n"));
        QVERIFY(
            run.err.endsWith("not sent: standard input is not a terminal; pass --yes to send\n"));
        QVERIFY(!ReadBytes(sim + "/journal.log").contains("*BO"));
    }

#ifdef Q_OS_UNIX
    // Ctrl+C is the Cancel button: a receive stops, leaves no file behind and says so.
    void interruptCancelsAReceive_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("caption");
        QTest::newRow("plans") << QStringList{"receive-plans", "out"}
                               << QByteArray("Receiving Channel Plan");
        QTest::newRow("one logger") << QStringList{"receive-logger", "7", "out.log"}
                                    << QByteArray("Receiving Datalogger  : 7");
        QTest::newRow("every logger")
            << QStringList{"receive-all", "--dir", "out"} << QByteArray("Checking Datalogger 1");
    }
    // The 20 ms latency slows the simulated link so the receive is still running when SIGINT
    // arrives. Standard error is read until the caption shows the receive has begun. The interrupt
    // must then end it with exit 1, a final -98 line and no file outside the simulator.
    void interruptCancelsAReceive() {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, caption);
        const QString sim = SimulatorWith("[faults]\nlatencyMs=20\n");
        QProcess process;
        process.setWorkingDirectory(dir_->path());
        process.setReadChannel(QProcess::StandardError);
        process.start(QStringLiteral(KORVEX_CLI), QStringList{"--simulate=" + sim} + arguments);
        QByteArray err;
        while (!err.contains(caption) && process.waitForReadyRead(30000)) {
            err += process.readAllStandardError();
        }
        QVERIFY(err.contains(caption));
        ::kill(static_cast<pid_t>(process.processId()), SIGINT);
        QVERIFY(process.waitForFinished(30000));
        err += process.readAllStandardError();
        QCOMPARE(process.exitCode(), 1);
        QVERIFY2(err.endsWith("\nUser  Break (-98)\n"), err.constData());
        QCOMPARE(FilesOutsideTheSimulator(), QStringList());
    }
#endif

    // A boot program cannot hand over plans: the tool gives -92, and the out folder is not even
    // created.
    void receivePlansNeedsTheMainProgram() {
        const QString sim = SimulatorWith("[instrument]\nprogram=boot\n");
        const Run run = RunCli({"--simulate=" + sim, "receive-plans", "out"}, dir_->path());
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(run.err, QByteArray("Error : Device State Not Saved (-92)\n"));
        QVERIFY(!QFileInfo::exists(dir_->filePath("out")));
    }

    // The demo instrument's stored loggers, its empty slots (6, 19, 33, 47, 54) left out.
    void loggersListsTheStoredLoggers() {
        const Run run = RunCli({"--simulate=sim", "loggers"}, dir_->path());
        QCOMPARE(run.exitCode, 0);
        const QList<QByteArray> lines = run.out.split('\n');
        QCOMPARE(lines.size(), 51);
        QCOMPARE(lines.at(0), QByteArray("0\t07:00:00\t01/10/2026\tFM\tdBuV"));
        QCOMPARE(lines.at(1), QByteArray("1\t08:07:13\t02/11/2026\tAM\tdBuV"));
        QCOMPARE(lines.at(6), QByteArray("7\t13:42:18\t07/10/2026\tFM\tdBm"));
        QCOMPARE(lines.at(49), QByteArray("53\t16:43:37\t22/11/2026\tAM\tdBmV"));
        QVERIFY(lines.at(50).isEmpty());
        // The index went through a scratch file, which is gone.
        QCOMPARE(QDir(dir_->filePath("sim/workspace/temp")).entryList(QDir::Files), QStringList());
        QCOMPARE(FilesOutsideTheSimulator(), QStringList());
    }

    // The index file has three header lines, then [LOGGERS], then one *GL line for each of the 55
    // slots, stored or empty, all ending in CR LF. The empty slot 6 is *GL followed by 56 zeros.
    void receiveIndexWritesEveryEntry() {
        const Run run = RunCli({"--simulate=sim", "receive-index", "index.tlg"}, dir_->path());
        QVERIFY2(run.exitCode == 0, run.err.constData());
        QVERIFY(run.err.contains("Receiving Datalogger Index..."));
        QCOMPARE(run.out, "Logger index received into " + dir_->filePath("index.tlg").toUtf8() +
                              ": 50 loggers stored\n");
        const QList<QByteArray> lines = ReadBytes(dir_->filePath("index.tlg")).split('\n');
        QCOMPARE(lines.size(), 4 + 55 + 1);
        QCOMPARE(lines.at(3), QByteArray("[LOGGERS]\r"));
        QVERIFY(lines.at(4).startsWith("*GL5800010101000700000110202600000"));
        QCOMPARE(lines.at(4 + 6), "*GL" + QByteArray(56, '0') + "\r");
        QVERIFY(lines.at(4 + 54).startsWith("*GL"));
    }

    // A level logger over the cable plan and a BER logger over the UHF plan: every channel in
    // the logger gives a row of its type's fields (the demo leaves every ninth channel out).
    void receiveLoggerWritesItsRows_data() {
        QTest::addColumn<int>("logger");
        QTest::addColumn<QByteArray>("header");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("fields");
        QTest::newRow("type 2") << 7 << QByteArray("LOGGER TYPE=2\r\nCHANNEL PLAN=CABL\r\n") << 43
                                << 10;
        QTest::newRow("type 4") << 2 << QByteArray("LOGGER TYPE=4\r\nCHANNEL PLAN=UHF\r\n") << 44
                                << 14;
    }
    // rows counts the lines after the column titles, leaving out the empty piece after the last
    // newline, and each row must have its logger type's number of fields.
    void receiveLoggerWritesItsRows() {
        QFETCH(int, logger);
        QFETCH(QByteArray, header);
        QFETCH(int, rows);
        QFETCH(int, fields);
        const Run run = RunCli(
            {"--simulate=sim", "receive-logger", QString::number(logger), "one.log"}, dir_->path());
        QVERIFY2(run.exitCode == 0, run.err.constData());
        QCOMPARE(run.out, QStringLiteral("Logger %1 received into %2\n")
                              .arg(logger)
                              .arg(dir_->filePath("one.log"))
                              .toUtf8());
        // The measurement query went out with its own CR, and the journal shows it escaped.
        const QByteArray slot = QByteArray::number(logger).rightJustified(2, '0');
        QVERIFY(ReadBytes(dir_->filePath("sim/journal.log"))
                    .contains("\n*?GL" + slot + "0600\\r\t1\t*GL"));
        const QByteArray file = ReadBytes(dir_->filePath("one.log"));
        QVERIFY(file.contains("\r\nDEVICE=KORVEX-12\r\nLOGGER NUMBER=" +
                              QByteArray::number(logger) + "\r\nLOCATION=\r\n"));
        QVERIFY(file.contains(header + "CHANNEL NUMBER=49\r\n[MEASURES]\r\nLOGGER=49\r\n"));
        const QList<QByteArray> lines = file.split('\n');
        const auto titles = std::find_if(lines.begin(), lines.end(), [](const QByteArray& line) {
            return line.startsWith("NUMBER,CHANNEL,FREQUENCY");
        });
        QCOMPARE(lines.end() - titles - 2, rows);  // after the titles, before the final empty
        for (auto row = titles + 1; row != lines.end() - 1; ++row) {
            QCOMPARE(row->count(',') + 1, fields);
        }
    }

    // An empty slot (slot 6 of the demo) has nothing to receive: no file of zeros.
    void receiveLoggerRefusesAnEmptySlot() {
        const Run run = RunCli({"--simulate=sim", "receive-logger", "6", "one.log"}, dir_->path());
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(run.err, QByteArray("logger 6 is not stored in the instrument\n"));
        QVERIFY(!QFile::exists(dir_->filePath("one.log")));
    }

    // Every stored logger, each block as its own receive writes it but for the device line.
    // (The replayed answers empty every slot but 3 and 7, so the receive stays short.)
    void receiveAllLoggers_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QByteArray>("device");
        QTest::newRow("one file") << QStringList{"--one-file", "all.log"} << QStringList{"all.log"}
                                  << QByteArray("DEVICE=MULTIPLE LOGGER FILE");
        QTest::newRow("a file each") << QStringList{"--dir", "loggers"}
                                     << QStringList{"loggers/temp03.log", "loggers/temp07.log"}
                                     << QByteArray("DEVICE=KORVEX-10 SE");
    }
    void receiveAllLoggers() {
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, files);
        QFETCH(QByteArray, device);
        // The expected output is built from two single receives, with each one's device line
        // swapped for the one receive-all writes in that mode; each single file is removed so that
        // only receive-all's files remain to be counted.
        const QString simulate = "--simulate=" + SimulatorWith({}, EmptySlotsBut({3, 7}));
        QByteArray expected;
        for (const int logger : {3, 7}) {
            const QString name = QStringLiteral("logger%1.log").arg(logger);
            const Run one =
                RunCli({simulate, "receive-logger", QString::number(logger), name}, dir_->path());
            QVERIFY2(one.exitCode == 0, one.err.constData());
            expected += ReadBytes(dir_->filePath(name)).replace("DEVICE=KORVEX-12", device);
            QVERIFY(QFile::remove(dir_->filePath(name)));
        }
        const Run run = RunCli(QStringList{simulate, "receive-all"} + arguments, dir_->path());
        QVERIFY2(run.exitCode == 0, run.err.constData());
        // Progress on standard error counts only the stored loggers, as 1/2 and 2/2.
        QVERIFY2(run.err.contains(" logger 1/2 ") && run.err.contains(" logger 2/2 "),
                 run.err.constData());
        QCOMPARE(run.out, "2 loggers saved in " + dir_->filePath(arguments.last()).toUtf8() + "\n");
        QCOMPARE(FilesOutsideTheSimulator(), files);
        QByteArray received;
        for (const QString& file : files) {
            received += ReadBytes(dir_->filePath(file));
        }
        QCOMPARE(received, expected);
    }

    // Without a file named, every logger goes into a new file of the loggers folder (the demo
    // workspace's with --simulate), so a second receive never writes over the first.
    void receiveAllIntoTheLoggersFolder() {
        // The named receive gives the reference contents. Each unnamed one must land in
        // sim/workspace/Loggers under a name of loggers- and digit groups, with -2 added when that
        // name is taken, leaving exactly two files there.
        const QString simulate = "--simulate=" + SimulatorWith({}, EmptySlotsBut({3, 7}));
        const Run named = RunCli({simulate, "receive-all", "--one-file", "all.log"}, dir_->path());
        QVERIFY2(named.exitCode == 0, named.err.constData());
        const QString loggers = dir_->filePath("sim/workspace/Loggers");
        static const QRegularExpression said(
            "^2 loggers saved in (.*/loggers-\\d{4}-\\d\\d-\\d\\d-\\d{4}(-2)?\\.log)\n$");
        for (int run = 0; run < 2; ++run) {
            const Run unnamed = RunCli({simulate, "receive-all", "--one-file"}, dir_->path());
            QVERIFY2(unnamed.exitCode == 0, unnamed.err.constData());
            const QRegularExpressionMatch match = said.match(QString::fromUtf8(unnamed.out));
            QVERIFY2(match.hasMatch(), unnamed.out.constData());
            QCOMPARE(QFileInfo(match.captured(1)).absolutePath(), loggers);
            QCOMPARE(ReadBytes(match.captured(1)), ReadBytes(dir_->filePath("all.log")));
        }
        QCOMPARE(QDir(loggers).entryList(QDir::Files).size(), 2);
    }

    // Nothing is received from an instrument in its loader, and a receive whose answer never
    // comes stops with -96; neither leaves a file behind.
    void failedReceivesLeaveNoFile_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("instrument");
        QTest::addColumn<QByteArray>("answers");
        QTest::addColumn<QByteArray>("err");
        // Every logger command is tried twice: against the loader, which must give -92, and with
        // *?GL0500 left unanswered, which must end in -96 after any progress text.
        const QList<QStringList> commands = {{"loggers"},
                                             {"receive-index", "out"},
                                             {"receive-logger", "5", "out"},
                                             {"receive-all", "--one-file", "out"},
                                             {"receive-all", "--dir", "out"}};
        for (const QStringList& command : commands) {
            QTest::addRow("%s, loader", qPrintable(command.join(' ')))
                << command << QByteArray("[instrument]\nprogram=loader\n") << QByteArray()
                << QByteArray("Error : Device State Not Saved (-92)\n");
            QTest::addRow("%s, no answer", qPrintable(command.join(' ')))
                << command << QByteArray("[faults]\nunanswered=*?GL0500\n") << QByteArray()
                << QByteArray("\nCommunication Error (-96)\n");
        }
    }
    // Neither failure prints to standard output, leaves a file outside the simulator, or leaves
    // anything in the simulator's temp folder.
    void failedReceivesLeaveNoFile() {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, instrument);
        QFETCH(QByteArray, answers);
        QFETCH(QByteArray, err);
        const QString sim = SimulatorWith(instrument, answers);
        const Run run = RunCli(QStringList{"--simulate=" + sim} + arguments, dir_->path());
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.endsWith(err), run.err.constData());
        QCOMPARE(run.out, QByteArray());
        QCOMPARE(FilesOutsideTheSimulator(), QStringList());
        QCOMPARE(QDir(sim + "/workspace/temp").entryList(QDir::Files), QStringList());
        // The boot program and the loader are never asked for loggers.
        QCOMPARE(ReadBytes(sim + "/journal.log").contains("*?GL"),
                 !instrument.contains("program="));
    }

    // The output's folder does not exist, and the message names the path as it was given.
    void receiveSaysWhenItsFileCannotBeCreated() {
        const Run run =
            RunCli({"--simulate=sim", "receive-index", "missing/index.tlg"}, dir_->path());
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.endsWith("\nthe file \"missing/index.tlg\" cannot be created\n"),
                 run.err.constData());
    }

    void loggerCommandUsageErrors_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("logger 55") << QStringList{"receive-logger", "55", "out.log"};
        QTest::newRow("logger -1") << QStringList{"receive-logger", "-1", "out.log"};
        QTest::newRow("not a number") << QStringList{"receive-logger", "x", "out.log"};
        QTest::newRow("no file") << QStringList{"receive-logger", "3"};
        QTest::newRow("receive-all, no mode") << QStringList{"receive-all", "out.log"};
        QTest::newRow("receive-all, no folder") << QStringList{"receive-all", "--dir"};
        QTest::newRow("loggers, a word more") << QStringList{"loggers", "out"};
    }
    // Slots outside 0 to 54, text that is not a number, a missing file, receive-all without
    // --one-file or --dir, --dir with no folder, and an extra word all exit 2 before the simulator
    // is touched: no sim folder is created.
    void loggerCommandUsageErrors() {
        QFETCH(QStringList, arguments);
        const Run run = RunCli(QStringList{"--simulate=sim"} + arguments, dir_->path());
        QCOMPARE(run.exitCode, 2);
        QVERIFY(run.err.startsWith("usage: "));
        QVERIFY(!QFileInfo::exists(dir_->filePath("sim")));
    }

    // The demo workspace's Version folder is listed with one upgrade per line, its name and its
    // file separated by a tab.
    void listUpgradesOfTheDemoWorkspace() {
        const Run run =
            RunCli({"--simulate=" + dir_->filePath("sim"), "list-upgrades"}, dir_->path());
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out, QByteArray("VERSION KV12 : 2.15\t215.kv12\n"
                                     "VERSION KV12 : 2.16\t216.kv12\n"));
    }

    // The upgrade ends with the new version, from whichever program the instrument runs; the
    // stored plans go only when asked.
    void upgradeTheSimulatedInstrument_data() {
        QTest::addColumn<QByteArray>("instrument");
        QTest::addColumn<bool>("deleteChannels");
        QTest::newRow("main program, plans kept") << QByteArray() << false;
        QTest::newRow("main program, plans deleted") << QByteArray() << true;
        QTest::newRow("boot program") << QByteArray("[instrument]\nprogram=boot\n") << false;
    }
    // list-upgrades runs first to create the demo workspace that holds 216.kv12. The journal check
    // walks the lines once and moves to the next step only on a line starting with it, so the
    // steps must appear in this order, with other lines allowed between them.
    void upgradeTheSimulatedInstrument() {
        QFETCH(QByteArray, instrument);
        QFETCH(bool, deleteChannels);
        const QString simulate = "--simulate=" + SimulatorWith(instrument);
        QStringList upgrade = {simulate, "upgrade", "sim/workspace/Version/216.kv12", "--yes"};
        if (deleteChannels) {
            upgrade << "--delete-channels";
        }
        // The first run makes the workspace; the upgrade file is the demo one.
        QCOMPARE(RunCli({simulate, "list-upgrades"}, dir_->path()).exitCode, 0);
        const Run run = RunCli(upgrade, dir_->path());
        QVERIFY2(run.exitCode == 0, run.err.constData());
        QCOMPARE(run.out, QByteArray("Firmware 2.16 installed\n"));
        const Run identify = RunCli({simulate, "identify"}, dir_->path());
        QVERIFY2(identify.out.contains("KORVEX-12 Version: VERSION 2.16\n"),
                 identify.out.constData());
        const Run receive = RunCli({simulate, "receive-plans", "out"}, dir_->path());
        QCOMPARE(receive.exitCode, 0);
        // Plan 0 comes back as uhf.c12 only when --delete-channels was not given.
        QCOMPARE(receive.out.contains("plan 0: uhf.c12"), !deleteChannels);

        // The journal holds the upgrade's steps in their order.
        QStringList steps = {"*7258&", "*I2A800705030303030303030", "*BO", "*HX", "*RU"};
        if (deleteChannels) {
            steps << "*FE0";
        }
        steps << QStringList{"*FE6",
                             "*FE5",
                             "*FE4",
                             "*FE3",
                             "*FE2",
                             "*FE1",
                             "*FL:",
                             "*IN1",
                             "*7258&",
                             "*I2A800603030303030303030",
                             "*B8R327379823089755642218",
                             "*I2A800703030303030303030",
                             "*DA",
                             "*TI",
                             "*PW2"};
        qsizetype next = 0;
        for (const QByteArray& line : ReadBytes(dir_->filePath("sim/journal.log")).split('\n')) {
            if (next < steps.size() && line.startsWith(steps[next].toLatin1())) {
                ++next;
            }
        }
        QCOMPARE(next, steps.size());
    }

    // The loader goes to an instrument left in its boot program.
    void sendLoaderSaysSo() {
        const QString sim = SimulatorWith("[instrument]\nprogram=boot\n");
        const Run run = RunCli({"--simulate=" + sim, "send-loader"}, dir_->path());
        QVERIFY2(run.exitCode == 0, run.err.constData());
        QCOMPARE(run.out, QByteArray("Loader sent to the instrument\n"));
    }

    // A file holding only the line :00000001FF, named like a version, is refused with -252.
    void upgradeRefusesAFileOfAnotherInstrument() {
        QVERIFY(WriteBytes(dir_->filePath("2.15.kv12"), ":00000001FF\r\n"));
        const Run run = RunCli(
            {"--simulate=" + dir_->filePath("sim"), "upgrade", "2.15.kv12", "--yes"}, dir_->path());
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(run.err, QByteArray("Incorrect selection of equipment (-252)\n"));
    }

  private:
    // The files the tool left in the test's folder, but for the simulated instrument's.
    QStringList FilesOutsideTheSimulator() const {
        QStringList files;
        // Walks every file below the test folder, keeps each path relative to it and drops those
        // under sim/; sorting makes the comparison independent of the walk order.
        QDirIterator it(dir_->path(), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = QDir(dir_->path()).relativeFilePath(it.next());
            if (!path.startsWith("sim/")) {
                files << path;
            }
        }
        files.sort();
        return files;
    }

    // A simulated instrument whose instrument.ini starts with `ini`, answering the queries
    // of `answers` (a replay file) before its own model.
    QString SimulatorWith(const QByteArray& ini, const QByteArray& answers = {}) {
        const QString sim = dir_->filePath("sim");
        // instrument.ini is rewritten on every call, even with an empty ini, while answers.txt is
        // written only when answers are given.
        if (!QDir().mkpath(sim) || !WriteBytes(sim + "/instrument.ini", ini) ||
            (!answers.isEmpty() && !WriteBytes(sim + "/answers.txt", answers))) {
            QTest::qFail("the simulator folder cannot be prepared", __FILE__, __LINE__);
        }
        return sim;
    }

    // Replayed answers that make every logger slot but `kept` an empty one.
    static QByteArray EmptySlotsBut(const QList<int>& kept) {
        QByteArray answers;
        // For each of the 55 slots not kept, adds a line pairing the query *?GL, the slot in two
        // upper-case hex digits and 00 with the answer *GL and 56 zeros, the same answer the index
        // shows for an empty slot.
        for (int slot = 0; slot < 55; ++slot) {
            if (!kept.contains(slot)) {
                answers +=
                    QStringLiteral("*?GL%1").arg(slot, 2, 16, QChar('0')).toUpper().toLatin1() +
                    "00\t*GL" + QByteArray(56, '0') + "\n";
            }
        }
        return answers;
    }

    // Replaced in init, so each test's folder and everything in it is deleted when the next test
    // begins or when the object is destroyed.
    std::unique_ptr<QTemporaryDir> dir_;
};

QTEST_GUILESS_MAIN(CliTest)
#include "test_cli.moc"
