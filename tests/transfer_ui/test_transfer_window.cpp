/*
 * Tests the transfer window TTransmit and the RunTransferWindow and RunTransferJob helpers against
 * a fake HID port whose script answers every command. A virtual clock, a recording display,
 * scripted prompts and a counting restart hook are installed for each test. No test enters a modal
 * loop: each advances the clock by the start delay and calls Timer1Timer itself, and the whole
 * transfer runs inside that call. Event pumps that inspect the commands written so far stand in
 * for user actions in the middle of a transfer. cleanup clears the pump before releasing the
 * instrument and seams, so no pump outlives the objects it refers to.
 */
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "base/clock.h"
#include "base/event_pump.h"
#include "base/settings.h"
#include "link/instrument.h"
#include "support/fake_hid_port.h"
#include "support/file_bytes.h"
#include "support/installed_seams.h"
#include "support/recording_display.h"
#include "support/scripted_prompts.h"
#include "transfer/transfer_kind.h"
#include "transfer/ui/run_transfer_window.h"
#include "transfer/ui/transmit_window.h"

using namespace korvex;
using namespace korvex::test;

namespace {

// An instrument that takes every command and has the plan-programming mark set, so a group
// sent to its boot program goes through to the end.
std::optional<std::string> AgreeableInstrument(const std::string& command) {
    // The one query answered with scripted text.
    if (command == "*?I2A80068001") {
        return std::string("*I243000000");
    }
    // Every other command is answered with its own full text.
    return command;
}

}  // namespace

class TransferWindowTest : public QObject {
    Q_OBJECT

  private slots:
    void init() {
        restarts_ = 0;
        prompts_ = ScriptedPrompts{};
        // The restart hook counts each offer and declines it, so no test sees a restart.
        seams_.emplace(
            clock_, display_,
            [this] {
                ++restarts_;
                return false;
            },
            &prompts_);
        // A fresh script for each test, so written commands and deviceAttached never carry over
        // between tests.
        script_ = FakeHidPort::Script{};
        script_.respond = RespondWithText(AgreeableInstrument);
        instrument_ = std::make_unique<Instrument>(std::make_unique<FakeHidPort>(script_));
        QVERIFY(instrument_->Hid().FindDevice());
        dirs_.startDir = folder_.path();
        // Here the temp directory is the start folder itself.
        dirs_.tempDir = folder_.path();
        // A loader and an image of one data record each: enough for a whole send.
        QVERIFY(WriteBytes(folder_.filePath("loaderF.hex"), ":0100000000FF\n:00000001FF\n"));
        QVERIFY(WriteBytes(folder_.filePath("temp.hex"), "*FL:0100000000FF\n*FL:00000001FF\n"));
    }

    void cleanup() {
        SetEventPump({});
        instrument_.reset();
        seams_.reset();
    }

    void controlsAsCreated() {
        // The window is only built, not started: Kind is -1 and the timer is idle.
        TTransmit window(instrument_->Commands(), dirs_);
        QCOMPARE(window.size(), QSize(356, 131));
        QCOMPARE(window.windowTitle(), QString());
        QVERIFY(!(window.windowFlags() & Qt::WindowCloseButtonHint));
        QVERIFY(!(window.windowFlags() & Qt::WindowSystemMenuHint));
        QCOMPARE(window.Sortida->text(), QString("Cancel"));
        QCOMPARE(window.File->width(), 333);
        QCOMPARE(window.File->alignment(), Qt::AlignCenter);
        QCOMPARE(window.BarraProgres->minimum(), 0);
        QCOMPARE(window.BarraProgres->maximum(), 100);
        QCOMPARE(window.BarraProgres->value(), 0);
        QVERIFY(window.LoggerProgress->isHidden());
        QVERIFY(!window.Timer1->isActive());
        QCOMPARE(window.Kind(), -1);
    }

    void transferStartsOneSecondAfterStart() {
        TTransmit window(instrument_->Commands(), dirs_);
        QVERIFY(window.Start(kSendGroupBoot, folder_.filePath("temp.hex")));
        QVERIFY(window.Timer1->isActive());
        // One millisecond short of the delay, the tick sends nothing.
        clock_.Advance(TTransmit::kStartDelayMs - 1);
        window.Timer1Timer();
        QVERIFY(script_.written.empty());

        clock_.Advance(1);
        window.Timer1Timer();
        // Result 1 together with transfer result 0 marks success; the cancelled and refused runs
        // below end with result 2.
        QCOMPARE(window.result(), 1);
        QCOMPARE(window.TransferResult(), 0);
        QCOMPARE(window.windowTitle(), QString("Sending Channel Plan Group..."));
        QVERIFY(!window.Timer1->isActive());
        QVERIFY(script_.written.size() > 5);
        QVERIFY(display_.shown.empty());
    }

    void saysWhatItDoesFromTheFirstMoment() {
        TTransmit window(instrument_->Commands(), dirs_);
        window.StartWithValue(kReceiveLogger, folder_.filePath("temp07.log"), 7);
        // The value passed to StartWithValue, 7 here, appears in the title as soon as the window
        // starts.
        QCOMPARE(window.windowTitle(), QString("Receiving Datalogger  : 7"));
        QCOMPARE(window.File->text(), QString("Preparing..."));
        QCOMPARE(window.BarraProgres->format(), QString("%p%"));
        QVERIFY(window.Sortida->isEnabled());
    }

    // Where Cancel would do nothing it is greyed out, and its tooltip says why.
    void cancelIsGreyWhereItWouldDoNothing() {
        TTransmit window(instrument_->Commands(), dirs_);
        window.StartWithValue(kSendGroupRunning, folder_.filePath("temp.hex"), 0);
        std::map<std::string, std::pair<bool, QString>> seen;
        // Records Cancel's state while each command is the last one written, keyed by its first
        // three characters; emplace keeps the first state seen for each prefix.
        SetEventPump([&] {
            const std::vector<std::string> written = WrittenCommands(script_);
            if (!written.empty()) {
                seen.emplace(
                    written.back().substr(0, 3),
                    std::make_pair(window.Sortida->isEnabled(), window.Sortida->toolTip()));
            }
        });
        clock_.Advance(TTransmit::kStartDelayMs);
        window.Timer1Timer();
        QCOMPARE(window.TransferResult(), 0);
        QCOMPARE(seen.at("*BO").first, false);
        QVERIFY(seen.at("*BO").second.contains("restarting"));
        // While the loader streams, Cancel is enabled and has no tooltip.
        QCOMPARE(seen.at("*HX"), std::make_pair(true, QString()));
        QCOMPARE(seen.at("*FE").first, false);
        QCOMPARE(seen.at("*FL").first, false);
        QVERIFY(seen.at("*FL").second.contains("half programmed"));
    }

    // A job of several transfers runs in one window that counts its items; Cancel stops it
    // before its next item, and its code is shown once.
    void jobRunsInOneWindowAndStopsOnCancel() {
        std::vector<QString> items;
        int runs = 0;
        // Runs up to three plans and stops at the first nonzero result.
        const TransferJobSteps steps = [&](TransferJob& job) {
            int result = 0;
            for (int plan = 0; plan < 3 && result == 0; ++plan) {
                job.ShowItem(plan + 1, 3, "Plan " + std::to_string(plan));
                ++runs;
                result = job.Run(
                    {kReceivePlan, folder_.filePath(QString("p%1.c12").arg(plan)), plan, false});
            }
            return result;
        };
        int shownWindows = 0;
        // The same handler as RunWithoutLoop, plus a pump that records the item label and presses
        // Cancel once the query "*?GC0301" has gone out.
        const ShowModally runWithoutLoop = [&](QDialog& dialog) {
            auto& window = static_cast<TTransmit&>(dialog);
            ++shownWindows;
            bool pressed = false;
            SetEventPump([&] {
                items.push_back(window.LoggerProgress->format());
                if (!pressed && AnyStartsWith(WrittenCommands(script_), "*?GC0301")) {
                    pressed = true;
                    window.SortidaClick();
                }
            });
            clock_.Advance(TTransmit::kStartDelayMs);
            window.Timer1Timer();
            return window.result();
        };
        const TransferOutcome outcome =
            RunTransferJob(nullptr, instrument_->Commands(), dirs_, "Receiving Channel Plan...",
                           steps, runWithoutLoop);
        QCOMPARE(shownWindows, 1);
        // Cancel during the second plan ends the job with result 2 and -98: `runs` stops at 2, and
        // no "*?GC0302" is written.
        QCOMPARE(outcome.modalResult, 2);
        QCOMPARE(outcome.transferResult, -98);
        QCOMPARE(runs, 2);
        QVERIFY(!AnyStartsWith(WrittenCommands(script_), "*?GC0302"));
        // ShowItem(2, 3, "Plan 1") yields the label "Plan 1, 2 of 3".
        QVERIFY(std::find(items.begin(), items.end(), "Plan 1, 2 of 3") != items.end());
        QCOMPARE(display_.shown, std::vector<std::string>{"User  Break (-98)"});
    }

    // A send cut where the cable was pulled for good says what to do once its messages are
    // shown.
    void cutGroupSendSaysWhatTheInstrumentWasLeftIn() {
        bool pulled = false;
        SetEventPump([&] {
            // The cable is unplugged for good once the first "*FL" line has been written.
            if (!pulled && AnyStartsWith(WrittenCommands(script_), "*FL")) {
                pulled = true;
                script_.deviceAttached = false;
            }
        });
        const TransferOutcome outcome =
            RunTransferWindow(nullptr, instrument_->Commands(), dirs_, kSendGroupBoot,
                              folder_.filePath("temp.hex"), 0, RunWithoutLoop());
        QCOMPARE(outcome.transferResult, -96);
        QCOMPARE(display_.shown, std::vector<std::string>{kCommunicationErrorText});
        QCOMPARE(prompts_.messages,
                 std::vector<std::string>{
                     "The instrument did not answer after the transfer stopped while writing "
                     "the plan group: check the cable and that the instrument is on, then press "
                     "Transmit again to finish."});
        // One offer to reconnect, for the transfer's -96: asking the instrument's state
        // afterwards adds none.
        QCOMPARE(restarts_, 1);
    }

    // Every logger, one file each: the second bar counts the loggers found.
    void receiveAllShowsTheLoggerBar() {
        script_.respond = RespondWithText([](const std::string& command) {
            // Logger 5 is the one stored (presence 01 at 9); its plan has no channels.
            return command == "*?GL0500" ? std::string("*GL0000000100") : command;
        });
        TTransmit window(instrument_->Commands(), dirs_);
        QVERIFY(window.StartWithValue(kReceiveAllLoggersPerFile, QString(),
                                      kReceiveAllLoggersPerFile) == 0);
        clock_.Advance(TTransmit::kStartDelayMs);
        window.Timer1Timer();
        QCOMPARE(window.TransferResult(), 0);
        QVERIFY(!window.LoggerProgress->isHidden());
        // One logger is found, so the bar's maximum is 1 and its label reads "Logger 1 of 1".
        QCOMPARE(window.LoggerProgress->maximum(), 1);
        QCOMPARE(window.LoggerProgress->value(), 1);
        QCOMPARE(window.LoggerProgress->format(), QString("Logger 1 of 1"));
        QVERIFY(QFileInfo::exists(folder_.filePath("temp/temp05.log")));
    }

    void refusedKindClosesAtTheFirstTickWithoutMessage() {
        TTransmit window(instrument_->Commands(), dirs_);
        // Kind 42 is refused. The window still closes at its first tick, with result 2, transfer
        // result 0, no writes and no message.
        QVERIFY(!window.Start(42, QString()));
        clock_.Advance(TTransmit::kStartDelayMs);
        window.Timer1Timer();
        QCOMPARE(window.result(), 2);
        QCOMPARE(window.TransferResult(), 0);
        QVERIFY(script_.written.empty());
    }

    void cancelBeforeTheStartEndsWithUserBreakAndSendsNothing_data() {
        QTest::addColumn<int>("kind");
        QTest::newRow("receive plan") << int(kReceivePlan);
        QTest::newRow("group to boot program, whose Cancel is ignored later")
            << int(kSendGroupBoot);
    }
    void cancelBeforeTheStartEndsWithUserBreakAndSendsNothing() {
        QFETCH(int, kind);
        TTransmit window(instrument_->Commands(), dirs_);
        window.show();
        window.StartWithValue(kind, folder_.filePath("temp.hex"), 0);
        // Cancel before the delay hides the window at once with -98. The later tick then finds
        // nothing to do.
        window.SortidaClick();
        QCOMPARE(window.result(), 2);
        QCOMPARE(window.TransferResult(), -98);
        QVERIFY(!window.isVisible());
        clock_.Advance(TTransmit::kStartDelayMs);
        window.Timer1Timer();
        QVERIFY(script_.written.empty());
    }

    // Escape and the window manager's close are the Cancel button, pressed once the command
    // `pressAfter` has gone out: they stop a receive, stop a group sent to a running instrument
    // only while its loader streams, and leave a group sent to a boot program running to its
    // end. Neither closes the window itself.
    void escapeAndCloseActAsCancelForTheKind_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("escape");
        QTest::addColumn<QString>("pressAfter");
        QTest::addColumn<int>("expected");
        QTest::newRow("receive plan, Escape") << int(kReceivePlan) << true << "*?GC0300" << -98;
        QTest::newRow("receive plan, close") << int(kReceivePlan) << false << "*?GC0300" << -98;
        QTest::newRow("group to running instrument, restart, Escape")
            << int(kSendGroupRunning) << true << "*BO" << 0;
        QTest::newRow("group to running instrument, loader, Escape")
            << int(kSendGroupRunning) << true << "*HX" << -98;
        QTest::newRow("group to running instrument, loader, close")
            << int(kSendGroupRunning) << false << "*HX" << -98;
        QTest::newRow("group to boot program, loader, Escape")
            << int(kSendGroupBoot) << true << "*HX" << 0;
        QTest::newRow("group to boot program, loader, close")
            << int(kSendGroupBoot) << false << "*HX" << 0;
    }
    void escapeAndCloseActAsCancelForTheKind() {
        QFETCH(int, kind);
        QFETCH(bool, escape);
        QFETCH(QString, pressAfter);
        QFETCH(int, expected);
        TTransmit window(instrument_->Commands(), dirs_);
        window.show();
        window.StartWithValue(kind, folder_.filePath(kind == kReceivePlan ? "a.c12" : "temp.hex"),
                              0);
        bool pressed = false;
        bool visibleAfterPress = false;
        // Presses once, right after `pressAfter` is first written. It records whether the window
        // is still visible, which shows that neither Escape nor close hides it by itself.
        SetEventPump([&] {
            if (!pressed && AnyStartsWith(WrittenCommands(script_), pressAfter.toStdString())) {
                pressed = true;
                if (escape) {
                    QTest::keyClick(&window, Qt::Key_Escape);
                } else {
                    window.close();
                }
                visibleAfterPress = window.isVisible();
            }
        });
        clock_.Advance(TTransmit::kStartDelayMs);
        window.Timer1Timer();
        QVERIFY(pressed);
        QVERIFY(visibleAfterPress);
        QCOMPARE(window.TransferResult(), expected);
        // A transfer that runs to its end reports result 1; a stopped one reports 2.
        QCOMPARE(window.result(), expected == 0 ? 1 : 2);
        QVERIFY(!window.isVisible());
        // A group stopped in its loader resets the instrument and erases nothing.
        if (kind != kReceivePlan && expected != 0) {
            QVERIFY(AnyStartsWith(WrittenCommands(script_), "*RS"));
            QVERIFY(!AnyStartsWith(WrittenCommands(script_), "*FE"));
        }
    }

    void heldMessagesAreShownOnceAfterTheWindowClosed() {
        // The cable is pulled: the link raises -96 under the transfer, whose own result is
        // -96 as well.
        script_.deviceAttached = false;
        std::vector<std::string> shownWhileOpen;
        int restartsWhileOpen = -1;
        const ShowModally runWithoutLoop = [&](QDialog& dialog) {
            auto& window = static_cast<TTransmit&>(dialog);
            clock_.Advance(TTransmit::kStartDelayMs);
            window.Timer1Timer();
            // A snapshot taken while the window is open: nothing has been shown and no restart
            // offered yet.
            shownWhileOpen = display_.shown;
            restartsWhileOpen = restarts_;
            return window.result();
        };
        const TransferOutcome outcome =
            RunTransferWindow(nullptr, instrument_->Commands(), dirs_, kReceivePlan,
                              folder_.filePath("a.c12"), 0, runWithoutLoop);
        QCOMPARE(outcome.modalResult, 2);
        QCOMPARE(outcome.transferResult, -96);
        QVERIFY(shownWhileOpen.empty());
        QCOMPARE(restartsWhileOpen, 0);
        // The held message appears only after the window has gone.
        QCOMPARE(display_.shown, std::vector<std::string>{kCommunicationErrorText});
        // The failed receive leaves no output file behind.
        QVERIFY(!QFile::exists(folder_.filePath("a.c12")));
    }

    void successShowsNothing() {
        const TransferOutcome outcome =
            RunTransferWindow(nullptr, instrument_->Commands(), dirs_, kSendGroupBoot,
                              folder_.filePath("temp.hex"), 0, RunWithoutLoop());
        QCOMPARE(outcome.modalResult, 1);
        QCOMPARE(outcome.transferResult, 0);
        QVERIFY(display_.shown.empty());
    }

  private:
    // Shows a transfer window the way its timer would, without a modal loop.
    ShowModally RunWithoutLoop() {
        return [this](QDialog& dialog) {
            auto& window = static_cast<TTransmit&>(dialog);
            clock_.Advance(TTransmit::kStartDelayMs);
            window.Timer1Timer();
            return window.result();
        };
    }

    VirtualClock clock_;
    RecordingDisplay display_;
    ScriptedPrompts prompts_;
    int restarts_ = 0;
    // An optional, so each test can emplace it afresh with that test's prompts and hook, and
    // cleanup can reset it.
    std::optional<InstalledSeams> seams_;
    QTemporaryDir folder_;
    WorkDirectories dirs_;
    // Declared before instrument_, so it is destroyed after the instrument built on it.
    FakeHidPort::Script script_;
    std::unique_ptr<Instrument> instrument_;
};

QTEST_MAIN(TransferWindowTest)
#include "test_transfer_window.moc"
