#include <QTemporaryDir>
#include <QtTest>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/clock.h"
#include "base/error_table.h"
#include "base/file_utils.h"
#include "link/commands.h"
#include "link/instrument.h"
#include "support/cabled_instrument.h"
#include "support/full_firmware.h"
#include "support/full_group.h"
#include "support/installed_seams.h"
#include "support/recording_context.h"
#include "support/recording_display.h"
#include "transfer/transfer_driver.h"
#include "transfer/transfer_kind.h"

using namespace korvex;
using namespace korvex::test;

namespace {

// Plan-sector records first, then the program's: 40 records, a few hundred bytes.
const std::vector<std::string> kFirmwareRecords = FirmwareRecords(4, 40);
// The answer to the plan count when the instrument holds no plans.
const std::string kNoPlans = "*GC00";

}  // namespace

// Upgrades against the simulated instrument, each ending in the new program: from its main
// program, and after an upgrade cut short by a pulled cable, from wherever the instrument was
// left, as the upgrade window goes on.
class UpgradeRoundTripTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() {
        seams_.emplace(clock_, display_, DeclineRestart);
        dirs_.startDir = QDir::toNativeSeparators(root_.path());
        dirs_.tempDir = JoinPath(dirs_.startDir, "temp");
        QVERIFY(QDir().mkpath(dirs_.tempDir));
        QVERIFY(WriteTestLoader(JoinPath(dirs_.startDir, "loaderF.hex")));
        firmware_ = JoinPath(dirs_.startDir, "216.kv12");
        QFile file(firmware_);
        QVERIFY(file.open(QIODevice::WriteOnly));
        for (const std::string& record : kFirmwareRecords) {
            file.write((record + "\r\n").c_str());
        }
    }

    void cleanupTestCase() { seams_.reset(); }

    void init() {
        rig_ = std::make_unique<CabledInstrument>();
        QVERIFY(rig_->instrument.Hid().FindDevice());
    }

    void cleanup() { rig_.reset(); }

    // The cable is pulled just before `cutBefore` (nothing pulled when empty); the next
    // upgrade starts from the program the instrument was left in.
    void upgradeEndsInTheNewProgram_data() {
        QTest::addColumn<QString>("cutBefore");
        QTest::addColumn<int>("leftIn");
        QTest::addColumn<bool>("deleteChannels");
        const QString firmwareLine = QString::fromStdString("*FL" + kFirmwareRecords[20]);
        QTest::newRow("from the main program") << QString() << int(kMainProgram) << false;
        QTest::newRow("from the main program, plans deleted")
            << QString() << int(kMainProgram) << true;
        QTest::newRow("cut while the loader streams, from the boot program")
            << "*HX" << int(kBootProgram) << false;
        QTest::newRow("cut while the firmware streams, from the loader")
            << firmwareLine << int(kLoaderProgram) << false;
        QTest::newRow("cut while the firmware streams, from the loader, plans deleted")
            << firmwareLine << int(kLoaderProgram) << true;
    }
    void upgradeEndsInTheNewProgram() {
        QFETCH(QString, cutBefore);
        QFETCH(int, leftIn);
        QFETCH(bool, deleteChannels);
        deleteChannels_ = deleteChannels;
        const std::string plansBefore = PlanCount();
        QVERIFY(!plansBefore.empty() && plansBefore != kNoPlans);
        if (!cutBefore.isEmpty()) {
            rig_->cable->PullBefore(cutBefore.toStdString());
            QCOMPARE(Run(kUpgradeFirmware), err::kCommunication);
            rig_->cable->PlugIn();
            QVERIFY(rig_->instrument.Hid().FindDevice());
        }
        QCOMPARE(rig_->instrument.Identify().CheckDeviceVersion(), leftIn);
        // The upgrade window sends the loader alone first to an instrument in its boot program.
        if (leftIn == kBootProgram) {
            QCOMPARE(Run(kSendLoader), 0);
        }
        rig_->cable->commands.clear();
        QCOMPARE(Run(kUpgradeFirmware), 0);
        QCOMPARE(rig_->instrument.Identify().CheckDeviceVersion(), int(kMainProgram));
        QCOMPARE(QString::fromStdString(rig_->instrument.Identify().ReadMainVersion()),
                 QString::fromStdString("VERSION " + kTestFirmwareVersion));
        // The plan sector and its records are touched only when the plans go.
        QCOMPARE(rig_->cable->Sent("*FE0"), deleteChannels);
        QCOMPARE(rig_->cable->Sent("*FL" + kFirmwareRecords[0]), deleteChannels);
        // The stored plans survive, or are gone (the firmware's plan records hold none).
        QCOMPARE(PlanCount(), deleteChannels ? kNoPlans : plansBefore);
    }

  private:
    int Run(int kind) {
        RecordingContext context;
        TransferDriver driver(context, rig_->instrument.Commands(), dirs_);
        driver.SetDeleteChannels(deleteChannels_);
        driver.Start(kind, firmware_);
        driver.Tick();
        return driver.TransferResult();
    }

    std::string PlanCount() {
        std::string answer;
        rig_->instrument.Commands().QueryCommand(cmd::kQueryPlanCount, answer);
        return answer;
    }

    VirtualClock clock_;
    RecordingDisplay display_;
    std::optional<InstalledSeams> seams_;
    QTemporaryDir root_;
    WorkDirectories dirs_;
    QString firmware_;
    bool deleteChannels_ = false;
    std::unique_ptr<CabledInstrument> rig_;
};

QTEST_GUILESS_MAIN(UpgradeRoundTripTest)
#include "test_upgrade_round_trip.moc"
