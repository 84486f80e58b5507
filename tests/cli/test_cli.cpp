#include <QtTest>

#include "support/file_bytes.h"

using namespace Qt::Literals::StringLiterals;
using korvex::test::ReadBytes;

namespace {

struct Run {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

Run RunCli(const QStringList& arguments, const QString& workingDir) {
    QProcess process;
    process.setWorkingDirectory(workingDir);
    process.start(QStringLiteral(KORVEX_CLI), arguments);
    if (!process.waitForFinished(60000)) {
        process.kill();
        return {};
    }
    return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}

QString Fixture(const QString& name) {
    return QStringLiteral(KORVEX_TEST_FIXTURES "/") + name;
}

}  // namespace

class CliTest : public QObject {
    Q_OBJECT

  private slots:
    // A fresh folder per test: the simulated instrument and the outputs must not carry over.
    void init() {
        dir_ = std::make_unique<QTemporaryDir>();
        QVERIFY(dir_->isValid());
    }

    void explain_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QByteArray>("out");
        QTest::newRow("user break") << "-98" << 0 << QByteArray("User  Break (-98)\n");
        QTest::newRow("offset") << "-213" << 0 << QByteArray("Error:Incorrect Offset (-213)\n");
        QTest::newRow("no message") << "-18" << 1 << QByteArray();
        QTest::newRow("success code") << "0" << 1 << QByteArray();
        QTest::newRow("not a number") << "x" << 1 << QByteArray();
    }
    void explain() {
        QFETCH(QString, code);
        QFETCH(int, exitCode);
        QFETCH(QByteArray, out);
        const Run run = RunCli({"explain", code}, dir_->path());
        QCOMPARE(run.exitCode, exitCode);
        QCOMPARE(run.out, out);
    }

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

    void noInstrumentAnswers() {
        const QString sim = dir_->filePath("sim");
        QVERIFY(QDir().mkpath(sim));
        QFile faults(sim + "/instrument.ini");
        QVERIFY(faults.open(QIODevice::WriteOnly));
        faults.write("[faults]\nattached=false\n");
        faults.close();

        const Run identify = RunCli({"--simulate=" + sim, "identify"}, dir_->path());
        QCOMPARE(identify.exitCode, 1);
        QVERIFY(identify.out.startsWith("Model: --\nKORVEX-12 Version: --\n"));
        const Run clock = RunCli({"--simulate=" + sim, "set-clock"}, dir_->path());
        QCOMPARE(clock.exitCode, 1);
        QCOMPARE(clock.err, QByteArray("Communication Error (-96)\n"));
    }

    void setClockReachesTheInstrument() {
        const QString sim = dir_->filePath("sim");
        const Run run = RunCli({"--simulate=" + sim, "set-clock"}, dir_->path());
        QCOMPARE(run.exitCode, 0);
        QVERIFY(run.err.isEmpty());
        QVERIFY(ReadBytes(sim + "/instrument.ini").contains("setTo="));
    }

    void checkPlan_data() {
        QTest::addColumn<QString>("plan");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QByteArray>("out");
        QTest::newRow("good") << "default.c12" << 0 << QByteArray();
        QTest::newRow("faulty and short")
            << "faulty.c12" << 1
            << QByteArray(
                   "row 2, Name: Error : Incorrect Channel Name (-33)\n"
                   "row 2, F.Dig: Error : Incorrect Frequency (-34)\n"
                   "row 2, Offset: Error:Incorrect Offset (-213)\n"
                   "row 2, S.R.: Error : Incorrect Symbol Rate (-71)\n");
        QTest::newRow("not a plan") << "one.t12" << 1 << QByteArray();
        QTest::newRow("count zero is not short") << "count_zero.c12" << 0 << QByteArray();
        QTest::newRow("more than a plan holds") << "count_150.c12" << 1 << QByteArray();
    }
    void checkPlan() {
        QFETCH(QString, plan);
        QFETCH(int, exitCode);
        QFETCH(QByteArray, out);
        const Run run = RunCli({"check-plan", Fixture(plan)}, dir_->path());
        QCOMPARE(run.exitCode, exitCode);
        QCOMPARE(run.out, out);
    }

    void groupImageWritesTheInstrumentRecords() {
        const QString library = dir_->filePath("library");
        QVERIFY(QDir().mkpath(library));
        QVERIFY(QFile::copy(Fixture("default.c12"), library + "/default.c12"));
        const QString out = dir_->filePath("out.hex");
        const Run run =
            RunCli({"group-image", Fixture("one.t12"), out, "--library", library}, dir_->path());
        QCOMPARE(run.exitCode, 0);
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

  private:
    std::unique_ptr<QTemporaryDir> dir_;
};

QTEST_GUILESS_MAIN(CliTest)
#include "test_cli.moc"
