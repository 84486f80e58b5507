/*
 * Runs the upgrade window end to end against a simulated instrument cabled to a real Instrument.
 * Each row starts the instrument in the main program, the loader or the boot program, with the
 * demo file copied from resources into the firmware folder. After the Upgrade button, the test
 * checks that no error was shown, the status line, the bold entry and a single instrument-changed
 * call. It then identifies the instrument afresh and queries the channel-plan count to confirm the
 * plans were kept or erased.
 */
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>
#include <optional>

#include "base/clock.h"
#include "base/file_utils.h"
#include "firmware/ui/upgrade_window.h"
#include "link/instrument.h"
#include "simulator/simulator_state.h"
#include "support/cabled_instrument.h"
#include "support/full_group.h"
#include "support/installed_seams.h"
#include "support/recording_display.h"
#include "support/scripted_prompts.h"
#include "transfer/send_transfers.h"
#include "transfer/ui/transmit_window.h"

using namespace korvex;
using namespace korvex::test;

// Registers ProgramState so it can be used as a test data column.
Q_DECLARE_METATYPE(korvex::ProgramState)

// The upgrade window against the simulated instrument with the demo upgrade file: whichever
// program it runs, the Upgrade button ends with the new version, marked in the list and said in
// the status line, the plans kept or erased as "Delete Channels Plan" says.
class UpgradeWindowRoundTripTest : public QObject {
    Q_OBJECT

  private slots:
    void init() {
        seams_.emplace(clock_, display_, DeclineRestart, &prompts_);
        dirs_.startDir = QDir::toNativeSeparators(root_.path());
        dirs_.firmwareDir = JoinPath(dirs_.startDir, "firmware");
        dirs_.tempDir = JoinPath(dirs_.startDir, "temp");
        QVERIFY(QDir().mkpath(dirs_.firmwareDir) && QDir().mkpath(dirs_.tempDir));
        // root_ lives as long as the test object, so an earlier row's copy may still be there, and
        // QFile::copy fails when the target exists.
        QFile::remove(JoinPath(dirs_.firmwareDir, "216.kv12"));
        QVERIFY(QFile::copy(":/demo/216.kv12", JoinPath(dirs_.firmwareDir, "216.kv12")));
        // Every row gets the loader, including the boot row, which needs it before the upgrade.
        QVERIFY(WriteTestLoader(LoaderPath(dirs_)));
        rig_ = std::make_unique<CabledInstrument>();
        QVERIFY(rig_->instrument.Hid().FindDevice());
    }

    void cleanup() {
        window_.reset();
        rig_.reset();
        seams_.reset();
    }

    void upgradeEndsWithTheNewVersion_data() {
        QTest::addColumn<ProgramState>("from");
        QTest::addColumn<bool>("deleteChannels");
        QTest::newRow("main program, plans kept") << ProgramState::Main << false;
        QTest::newRow("loader, plans deleted") << ProgramState::Loader << true;
        QTest::newRow("boot program, plans kept") << ProgramState::Boot << false;
    }
    void upgradeEndsWithTheNewVersion() {
        QFETCH(ProgramState, from);
        QFETCH(bool, deleteChannels);
        // Puts the simulated device into the row's program before the window opens.
        StartProgram(rig_->port.Device().State(), from);
        // The lock is not checked here, so the callback ignores it.
        window_ = std::make_unique<TUpGradeFiles>(rig_->instrument, dirs_, [](bool) {});
        window_->SetShowModally([this](QDialog& dialog) { return RunChild(dialog); });
        int instrumentChanges = 0;
        window_->SetInstrumentChanged([&] { ++instrumentChanges; });
        window_->FormShow();
        // The device does not run 2.16 yet, so its entry is not bold.
        QVERIFY(!window_->LlistatVersions->item(0)->font().bold());
        window_->DelChannels->setChecked(deleteChannels);
        // A single yes answers the single confirmation question.
        prompts_.answers = {Answer::Yes};
        window_->EnviarClick();

        QCOMPARE(display_.shown, std::vector<std::string>{});
        QCOMPARE(window_->Note->text(), QString("Firmware 2.16 installed"));
        QVERIFY(window_->LlistatVersions->item(0)->font().bold());
        QCOMPARE(instrumentChanges, 1);
        const auto identity = rig_->instrument.Identify().ConnectInstrument();
        QVERIFY(identity);
        QCOMPARE(identity->mainVersion, std::string("VERSION 2.16"));
        std::string count;
        rig_->instrument.Commands().QueryCommand("*?GC00", count);
        // The answer is "*GC00" after the plans are erased and "*GC02" when they are kept.
        QCOMPARE(count, std::string(deleteChannels ? "*GC00" : "*GC02"));
    }

  private:
    // Same as RunTransfer in the window test, but records nothing.
    int RunChild(QDialog& dialog) {
        auto* transfer = qobject_cast<TTransmit*>(&dialog);
        if (transfer == nullptr) {
            return 0;
        }
        clock_.Advance(TTransmit::kStartDelayMs);
        transfer->Timer1Timer();
        return transfer->result();
    }

    VirtualClock clock_;
    ScriptedPrompts prompts_;
    RecordingDisplay display_;
    std::optional<InstalledSeams> seams_;
    QTemporaryDir root_;
    WorkDirectories dirs_;
    std::unique_ptr<CabledInstrument> rig_;
    std::unique_ptr<TUpGradeFiles> window_;
};

QTEST_MAIN(UpgradeWindowRoundTripTest)
#include "test_upgrade_window_round_trip.moc"
