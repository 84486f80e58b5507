/*
 * Drives the group editor window end to end against a cabled simulated instrument. Each data row
 * adds ten written plan files to the group and transmits them, once or twice, with a cable pulled
 * before a given command when the row asks for it. It then receives the plans back and checks each
 * working copy against the plan it was written from. init wires a virtual clock, a recording
 * display and scripted prompts into seams before the rig and the window exist. Every modal dialog
 * the window opens goes to RunChild, so no real dialog loop ever runs.
 */
#include <QListWidget>
#include <QtTest>
#include <memory>
#include <optional>

#include "base/clock.h"
#include "groups/group_test_dirs.h"
#include "groups/ui/channel_plan_alert.h"
#include "groups/ui/group_editor_window.h"
#include "link/instrument.h"
#include "plans/plan_file.h"
#include "support/cabled_instrument.h"
#include "support/full_group.h"
#include "support/installed_seams.h"
#include "support/recording_display.h"
#include "support/scripted_prompts.h"
#include "transfer/send_transfers.h"
#include "transfer/transfer_kind.h"
#include "transfer/ui/transmit_window.h"

using namespace korvex;
using namespace korvex::test;

// The group editor against the simulated instrument: a full group transmitted, also after a
// transmission cut short, and received back as the same plans.
class GroupEditorRoundTripTest : public QObject {
    Q_OBJECT

  private slots:
    void init() {
        // Seams come first so that the clock, display and prompts are already installed when the
        // instrument and window are built.
        seams_.emplace(clock_, display_, DeclineRestart, &prompts_);
        dirs_ = std::make_unique<GroupDirs>();
        QVERIFY(!WriteFullPlans(dirs_->Dirs().channelPlanDir, 10).empty());
        QVERIFY(WriteTestLoader(LoaderPath(dirs_->Dirs())));
        rig_ = std::make_unique<CabledInstrument>();
        QVERIFY(rig_->instrument.Hid().FindDevice());
        window_ = std::make_unique<TNewPlan>(rig_->instrument, dirs_->Dirs());
        // Modal dialogs run synchronously through RunChild instead of an event loop.
        window_->SetShowModally([this](QDialog& dialog) { return RunChild(dialog); });
        window_->show();
        // QtTest reuses one test object for all rows, so the recorded kinds are cleared on each
        // init.
        transferKinds_.clear();
    }

    void cleanup() {
        // The window holds rig_->instrument, so it goes before the rig, and the seams it may use
        // are released last.
        window_.reset();
        rig_.reset();
        seams_.reset();
    }

    // A second Transmit finishes what a pulled cable interrupted, with the kind the state the
    // instrument was left in calls for.
    void transmitThenReceive_data() {
        QTest::addColumn<QString>("cutBefore");
        QTest::addColumn<QList<int>>("kinds");
        // An empty cutBefore means a single clean transmit. In the other rows the first kind comes
        // from the interrupted attempt and the second from the retry.
        QTest::newRow("main program") << QString() << QList<int>{116};
        QTest::newRow("cut in the boot program") << "*HX" << QList<int>{116, 117};
        QTest::newRow("cut in the loader") << "*FL" << QList<int>{116, 118};
    }
    void transmitThenReceive() {
        QFETCH(QString, cutBefore);
        QFETCH(QList<int>, kinds);
        // Rows 0 to 9 of the library list match the ten plans written in init.
        for (int row = 0; row < 10; ++row) {
            window_->LlistatLlibreria->setCurrentRow(row);
            window_->SumaGroupClick();
        }
        QCOMPARE(window_->Group().Count(), 10);
        if (!cutBefore.isEmpty()) {
            // The cable fails just before the command with this prefix, the interrupted transmit
            // runs, and then the device must be found again before the retry.
            rig_->cable->PullBefore(cutBefore.toStdString());
            window_->TransmitGroupClick();
            rig_->cable->PlugIn();
            QVERIFY(rig_->instrument.Hid().FindDevice());
        }
        window_->TransmitGroupClick();
        // Kinds from both transmits accumulate here, which is why a cut row expects two entries.
        QCOMPARE(transferKinds_, kinds);
        QCOMPARE(window_->Status(), QString("10 plans programmed into the instrument"));

        window_->ReceiveGroupClick();
        QCOMPARE(window_->Group().Count(), 10);
        for (int i = 0; i < 10; ++i) {
            ChannelPlan plan;
            QVERIFY(LoadPlanFile(window_->Group().WorkingCopyPath(i), plan));
            // An empty difference means the plans match; otherwise its text becomes the failure
            // message.
            const std::string difference = PlanDifference(FullPlan(i), plan);
            QVERIFY2(difference.empty(), difference.c_str());
        }
        QCOMPARE(window_->Status(), QString("10 plans received into the group"));
    }

  private:
    // The technician says OK to the warning and waits for each transfer.
    int RunChild(QDialog& dialog) {
        if (auto* transfer = qobject_cast<TTransmit*>(&dialog)) {
            // Receive transfers are left out, so the expected kinds list only transmits.
            if (transfer->Kind() != kReceivePlan) {
                transferKinds_ << transfer->Kind();
            }
            // Advancing the virtual clock by the start delay and firing the timer by hand runs the
            // whole transfer before the dialog's result is read.
            clock_.Advance(TTransmit::kStartDelayMs);
            transfer->Timer1Timer();
            return transfer->result();
        }
        // The channel plan warning is accepted with 1; any other dialog gets 0.
        return qobject_cast<TChannelPlanAlert*>(&dialog) != nullptr ? 1 : 0;
    }

    VirtualClock clock_;
    ScriptedPrompts prompts_;
    RecordingDisplay display_;
    std::optional<InstalledSeams> seams_;
    std::unique_ptr<GroupDirs> dirs_;
    std::unique_ptr<CabledInstrument> rig_;
    std::unique_ptr<TNewPlan> window_;
    QList<int> transferKinds_;
};

QTEST_MAIN(GroupEditorRoundTripTest)
#include "test_group_editor_round_trip.moc"
