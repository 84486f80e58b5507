/*
 * Tests the main window of the program through its slots, actions and widgets. Before each test,
 * init builds a fresh virtual clock and a temporary working folder with a Version subfolder. It
 * also creates a HID port whose answers come from identity_, an Instrument and a window over it,
 * and fresh settings, and it installs scripted prompts and a recording error display globally;
 * cleanup removes these again. Tests check the identity labels, the status bar, recorded messages,
 * written commands and files on disk. SetShowModally replaces each modal run, so a test can
 * inspect or drive each dialog the window opens without blocking.
 */
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QStatusBar>
#include <QToolButton>
#include <QtTest>
#include <limits>

#include "base/clock.h"
#include "base/program_settings.h"
#include "base/settings.h"
#include "firmware/ui/upgrade_window.h"
#include "groups/ui/channel_plan_alert.h"
#include "groups/ui/group_editor_window.h"
#include "identity_answers.h"
#include "link/instrument.h"
#include "loggers/ui/logger_view.h"
#include "plans/ui/channel_plan_window.h"
#include "shell/ui/main_window.h"
#include "shell/ui/model_dialog.h"
#include "shell/ui/program.h"
#include "shell/ui/restart_handler.h"
#include "shell/ui/restart_prompt.h"
#include "shell/ui/single_instance.h"
#include "support/cabled_instrument.h"
#include "support/fake_hid_port.h"
#include "support/file_bytes.h"
#include "support/full_group.h"
#include "support/recording_display.h"
#include "support/scripted_prompts.h"
#include "transfer/send_transfers.h"
#include "transfer/ui/transmit_window.h"

using namespace korvex;
using namespace korvex::test;

namespace {

// Paths are compared in native form because the window reports them that way.
QString Native(const QString& path) {
    return QDir::toNativeSeparators(path);
}

// The four identity labels, in the order kCofdmIdentity lists its values.
QStringList IdentityTexts(const TMainWindow& window) {
    return {window.MMOD->text(), window.PXV->text(), window.IOV->text(), window.SN->text()};
}

// The label shows `value` whole, or cut with an ellipsis and whole in its tooltip.
bool ShowsWhole(const QLabel* label, const QString& value) {
    // No tooltip means the text was not cut, so it must equal the value exactly.
    if (label->toolTip().isEmpty()) {
        return label->text() == value;
    }
    // Qt cuts with the ellipsis character, or with three points in a font without one.
    const QString& shown = label->text();
    for (const QString& ellipsis : {QString(QChar(0x2026)), QStringLiteral("...")}) {
        if (shown.endsWith(ellipsis)) {
            // The visible part must be a prefix of the value: for a value "ABCDEFGH" shown as
            // "ABCD" plus an ellipsis, dropping the ellipsis leaves "ABCD", and the tooltip must
            // hold all of "ABCDEFGH".
            return label->toolTip() == value && value.startsWith(shown.chopped(ellipsis.size()));
        }
    }
    // A tooltip whose text does not end in an ellipsis counts as not showing the value.
    return false;
}

// A caption as the menu shows it: a single "&" only underlines the Alt key, "&&" is an "&".
QString ShownCaption(QString text) {
    // Escaped pairs are parked as byte 1 first, so that removing the lone mnemonic markers does
    // not eat them: "&Save && Load" becomes "Save & Load".
    text.replace(QLatin1String("&&"), QLatin1String("\x01"));
    text.remove(QLatin1Char('&'));
    return text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
}

// What the technician would do in each window the main window opens: agree to the upgrade of
// the last listed version, send the group of the first library plan, say OK to the warning,
// wait for each transfer.
int WorkInEachWindow(QDialog& dialog, VirtualClock& clock, ScriptedPrompts& prompts) {
    // The upgrade window gets a queued Yes before EnviarClick, so its confirmation is answered
    // Yes. The group editor adds a group and sends it. The channel plan alert ends at once with
    // result 1. Any other dialog returns 0 without any work.
    if (auto* upgrade = qobject_cast<TUpGradeFiles*>(&dialog)) {
        prompts.answers = {Answer::Yes};
        upgrade->show();
        upgrade->EnviarClick();
    } else if (auto* groups = qobject_cast<TNewPlan*>(&dialog)) {
        groups->show();
        groups->SumaGroupClick();
        groups->TransmitGroupClick();
    } else if (qobject_cast<TChannelPlanAlert*>(&dialog) != nullptr) {
        return 1;
    } else if (auto* transfer = qobject_cast<TTransmit*>(&dialog)) {
        // The virtual clock is moved past the start delay and the timer slot is called by hand, so
        // the transfer runs at once; its result becomes the modal result.
        clock.Advance(TTransmit::kStartDelayMs);
        transfer->Timer1Timer();
        return transfer->result();
    }
    return 0;
}

// kNoIdentity is what the labels show with no instrument. kCofdmIdentity is what they show after
// connecting to a default Identity.
const QStringList kNoIdentity{"--", "--", "--", "--"};
const QStringList kCofdmIdentity{"KORVEX-12/COFDM", "2.10", "V1.02", "004711"};

}  // namespace

class MainWindowTest : public QObject {
    Q_OBJECT

  private slots:
    // The single-instance lock lives in the user's runtime folder: a folder of the tests' own,
    // so a copy of the program running on the same desktop changes nothing here.
    void initTestCase() {
        // runtime_ is built with the test object, so it already exists here; the variable is set
        // before any window or guard reads it.
        QVERIFY(runtime_.isValid());
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime_.path()));
    }

    void init() {
        // The clock is installed before the window is built, so every timing the window does uses
        // virtual time.
        clock_ = std::make_unique<VirtualClock>();
        SetClock(clock_.get());
        dir_ = std::make_unique<QTemporaryDir>();
        QVERIFY(dir_->isValid());
        // The temporary folder becomes the current folder, so any relative path ends up inside it.
        // The Version folder is created because firmwareDir points there.
        QVERIFY(QDir::setCurrent(dir_->path()));
        QVERIFY(QDir(dir_->path()).mkpath("Version"));
        identity_ = Identity{};
        script_ = FakeHidPort::Script{};
        // The answer function reads identity_ on every call, so a test may change identity_ after
        // init and before it connects.
        script_.respond = [this](const std::string& command) {
            return AnswerAsIdentity(command, identity_);
        };
        auto port = std::make_unique<FakeHidPort>(script_);
        // port_ is a borrowed pointer; the port is owned by instrument_, so port_ is valid only
        // while instrument_ lives.
        port_ = port.get();
        instrument_ = std::make_unique<Instrument>(std::move(port));
        window_ = std::make_unique<TMainWindow>(*instrument_);
        CurrentSettings() = Settings{};
        CurrentSettings().startDir = Native(dir_->path());
        CurrentSettings().firmwareDir = Native(dir_->path() + "/Version");
        // Fresh prompts and an empty display are installed, so no test sees messages recorded by
        // an earlier one.
        prompts_ = ScriptedPrompts{};
        display_.Clear();
        SetPrompts(&prompts_);
        SetErrorDisplay(&display_);
    }

    void cleanup() {
        // The global hooks are removed before the window and the instrument are destroyed. The
        // window goes before the instrument it was built with, and the clock is cleared last.
        SetRestartHandler({});
        SetPrompts(nullptr);
        SetErrorDisplay(nullptr);
        window_.reset();
        instrument_.reset();
        SetClock(nullptr);
        // Leaving the temporary folder lets it be removed when dir_ is replaced in the next init.
        QDir::setCurrent(QDir::tempPath());
    }

    void labelsShowDashesUntilConnected() { QCOMPARE(IdentityTexts(*window_), kNoIdentity); }

    void attachedInstrumentFillsTheLabels() {
        window_->SpeedButton1Click();
        QCOMPARE(IdentityTexts(*window_), kCofdmIdentity);
        QVERIFY(display_.shown.empty());
        // The identity reads are followed by "*PW2" as the last command written.
        QCOMPARE(WrittenCommands(script_).back(), std::string("*PW2"));
    }

    void absentInstrumentShowsDashesWithoutAMessage() {
        // Connecting once with the instrument and once without checks that the earlier values are
        // replaced by dashes, with no message, question or warning.
        window_->Connect();
        script_.deviceAttached = false;
        window_->Connect();
        QCOMPARE(IdentityTexts(*window_), kNoIdentity);
        QVERIFY(display_.shown.empty());
        QVERIFY(prompts_.messages.empty());
        QVERIFY(prompts_.questions.empty());
        QVERIFY(prompts_.warnings.empty());
    }

    // Whatever the instrument answers, no value is drawn over a caption or another value.
    void longValuesNeverCoverTheCaptions_data() {
        QTest::addColumn<QByteArray>("modelSuffix");
        QTest::addColumn<QByteArray>("serialNumber");
        QTest::newRow("long model and serial number")
            << QByteArray("/COFDM-T2-EXTENDED") << QByteArray("12-004711-ABCDEFGHIJ");
        // The second row uses 40 and 52 filler characters, so the answers fill the whole report.
        QTest::newRow("answers that fill the report")
            << "/COFDM" + QByteArray(40, 'W') << QByteArray(52, 'W');
    }
    void longValuesNeverCoverTheCaptions() {
        QFETCH(QByteArray, modelSuffix);
        QFETCH(QByteArray, serialNumber);
        // The answer carries the "MH" command prefix; the label is expected to show only what
        // follows it.
        identity_.modelAnswer = "MHKORVEX-12" + modelSuffix.toStdString();
        identity_.serialNumber = serialNumber.toStdString();
        window_->show();
        window_->Connect();
        for (const auto& [label, value] : {std::pair{window_->MMOD, "KORVEX-12" + modelSuffix},
                                           std::pair{window_->SN, serialNumber}}) {
            QVERIFY2(ShowsWhole(label, value),
                     qPrintable(label->text() + " / tooltip " + label->toolTip()));
        }
        // The panel must hold exactly eight labels, and no two of their rectangles may overlap;
        // each pair is checked once, with j starting after i.
        const QList<QLabel*> labels = window_->Panel1->findChildren<QLabel*>();
        QCOMPARE(labels.size(), 8);
        for (qsizetype i = 0; i < labels.size(); ++i) {
            for (qsizetype j = i + 1; j < labels.size(); ++j) {
                QVERIFY2(!labels[i]->geometry().intersects(labels[j]->geometry()),
                         qPrintable(labels[i]->objectName() + " / " + labels[j]->objectName()));
            }
        }
    }

    void controlCharactersInAnAnswerAreNotDrawn() {
        // The answer mixes tab, bell, escape, DEL and byte 0x9b with text; the expected label has
        // a space where each of the first three stood and nothing for the two trailing ones.
        identity_.serialNumber = std::string("12-\t0047\a") + "11\x1b" + "[2J\x7f\x9b";
        window_->Connect();
        QCOMPARE(window_->SN->text(), QString("12- 0047 11 [2J"));
    }

    void simulatedInstrumentIsSaidInTheTitleAndTheStatusBar() {
        window_->show();
        QVERIFY(!window_->SimulatedLabel->isVisible());
        window_->SetSimulatedInstrument(true);
        QCOMPARE(window_->windowTitle(), QString("KORVEX-12 - simulated instrument"));
        QCOMPARE(window_->SimulatedLabel->text(), QString("Simulated instrument"));
        QVERIFY(window_->SimulatedLabel->isVisible());
        // A hint under the pointer does not take its place.
        QEnterEvent enter(QPointF(4, 4), QPointF(4, 4), QPointF(4, 4));
        QCoreApplication::sendEvent(window_->BotoChannelPlan, &enter);
        QCOMPARE(window_->StatusBar->currentMessage(), QString("Channel Plan Group"));
        QVERIFY(window_->SimulatedLabel->isVisible());
    }

    void connectLockStopsTheAttempt() {
        // With the lock set, Connect must not write a single command.
        window_->SetConnectLock(true);
        window_->Connect();
        QCOMPARE(IdentityTexts(*window_), kNoIdentity);
        QVERIFY(script_.written.empty());
    }

    void proceedAfterACommunicationErrorConnectsAgain() {
        // The handler's first function decides to restart (here always yes), and the second one
        // reconnects. An error -96 therefore ends in a new connection, with no message and an
        // empty status bar.
        SetRestartHandler(
            MakeRestartHandler([] { return true; }, [this] { window_->ConnectAfterRestart(); }));
        ShowError(-96);
        QCOMPARE(IdentityTexts(*window_), kCofdmIdentity);
        QVERIFY(display_.shown.empty());
        QVERIFY(window_->StatusBar->currentMessage().isEmpty());
    }

    // Dashes alone would not tell the technician that the instrument was looked for.
    void proceedThatFindsNoInstrumentSaysSo() {
        // The same restart with the device detached leaves dashes and puts "-253" in the status
        // bar instead of a message box.
        script_.deviceAttached = false;
        SetRestartHandler(
            MakeRestartHandler([] { return true; }, [this] { window_->ConnectAfterRestart(); }));
        ShowError(-96);
        QCOMPARE(IdentityTexts(*window_), kNoIdentity);
        QCOMPARE(window_->StatusBar->currentMessage(), QString("Equipment not found (-253)"));
        QVERIFY(display_.shown.empty());
    }

    // A transmit or an upgrade changes what the instrument runs: the identity is read again,
    // and after an upgrade the new version shows.
    void workThatChangesTheInstrumentIsFollowedByItsIdentity_data() {
        QTest::addColumn<QString>("work");
        QTest::addColumn<QString>("version");
        // Each row gives the name of the action to trigger and the version text expected
        // afterwards.
        QTest::newRow("upgrade") << "UpGradeFirmware1"
                                 << "VERSION 2.16";
        QTest::newRow("transmit") << "Config1"
                                  << "VERSION 2.15";
    }
    void workThatChangesTheInstrumentIsFollowedByItsIdentity() {
        QFETCH(QString, work);
        Settings& settings = CurrentSettings();
        settings.channelPlanDir = Native(dir_->path() + "/Channel");
        settings.tempDir = Native(dir_->path() + "/Temp");
        QVERIFY(QDir().mkpath(settings.channelPlanDir) && QDir().mkpath(settings.tempDir));
        // A demo channel plan, the 216 firmware file and a loader are put in place, so both the
        // upgrade and the transmit can run to the end.
        QVERIFY(QFile::copy(":/demo/cable-europe.c12", settings.channelPlanDir + "/eu.c12"));
        QVERIFY(QFile::copy(":/demo/216.kv12", settings.firmwareDir + "/216.kv12"));
        QVERIFY(WriteTestLoader(LoaderPath(settings)));
        // The test uses its own cabled instrument and window instead of the fixture's, and each
        // dialog they open is driven by WorkInEachWindow.
        CabledInstrument rig;
        TMainWindow window(rig.instrument);
        window.SetShowModally(
            [this](QDialog& dialog) { return WorkInEachWindow(dialog, *clock_, prompts_); });
        QVERIFY(rig.instrument.Hid().FindDevice());
        window.findChild<QAction*>(work)->trigger();
        QVERIFY(display_.shown.empty());
        QTEST(window.PXV->text(), "version");
    }

    void pressDuringAnAttemptIsAnsweredByIt() {
        // The button is pressed again while the answer is being read. Only one "*?VE" may be
        // written, so the nested press must not start a second attempt.
        script_.whileReading = [this] { window_->SpeedButton1Click(); };
        window_->SpeedButton1Click();
        const std::vector<std::string> commands = WrittenCommands(script_);
        QCOMPARE(std::count(commands.begin(), commands.end(), "*?VE"), 1);
        QCOMPARE(IdentityTexts(*window_), kCofdmIdentity);
    }

    void attemptRestartedInsideAnotherKeepsItsValues() {
        // The restart handler runs inside the failing attempt: it lets writes succeed and connects
        // again, and the outer attempt must not then replace those values with dashes.
        SetRestartHandler(MakeRestartHandler([] { return true; },
                                             [this] {
                                                 script_.failingWrites = 0;
                                                 window_->Connect();
                                             }));
        // The cable is out when the attempt starts.
        script_.failingWrites = std::numeric_limits<int>::max();
        window_->Connect();
        QCOMPARE(IdentityTexts(*window_), kCofdmIdentity);
        QVERIFY(display_.shown.empty());
    }

    void declineAfterACommunicationErrorShowsTheMessage() {
        // Declining the restart leaves the dashes, and the error text with its code is shown
        // exactly once.
        SetRestartHandler(MakeRestartHandler([] { return false; }, [this] { window_->Connect(); }));
        ShowError(-96);
        QCOMPARE(IdentityTexts(*window_), kNoIdentity);
        QCOMPARE(display_.shown, std::vector<std::string>{"Communication Error (-96)"});
    }

    void menuItems_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("enabled");
        // Each row gives an action's object name, the caption as shown and whether it is enabled;
        // only the main menu's Model entry is disabled.
        QTest::newRow("main Model") << "Model3"
                                    << "Model" << false;
        QTest::newRow("quick Model") << "Model2"
                                     << "Model" << true;
        QTest::newRow("General Settings") << "GeneralSettings1"
                                          << "General Settings" << true;
        QTest::newRow("Add Upgrade File") << "Add1"
                                          << "Add Upgrade File" << true;
        // The expected caption ends with a space, so the comparison is exact.
        QTest::newRow("Set Date & Time") << "SetTime"
                                         << "Set Date & Time " << true;
        QTest::newRow("About") << "About1"
                               << "About" << true;
        QTest::newRow("main Exit") << "Exit3"
                                   << "Exit" << true;
        QTest::newRow("quick Exit") << "Exit2"
                                    << "Exit" << true;
        QTest::newRow("ChannelPlan") << "Config1"
                                     << "ChannelPlan" << true;
        QTest::newRow("Open Logger File") << "OpenLoggerFile1"
                                          << "Open Logger File" << true;
        QTest::newRow("Receive Logger") << "ReceiveLogger1"
                                        << "Receive Logger" << true;
        QTest::newRow("UpGrade Firmware") << "UpGradeFirmware1"
                                          << "UpGrade Firmware" << true;
        QTest::newRow("Channel Plan") << "ChannelPlan2"
                                      << "Channel Plan" << true;
        QTest::newRow("Datalogger File") << "DataloggerFile1"
                                         << "Datalogger File" << true;
        QTest::newRow("Datalogger Index") << "DataloggerIndex1"
                                          << "Datalogger Index" << true;
        QTest::newRow("UpGrade Device") << "UpGradeDevice1"
                                        << "UpGrade Device" << true;
    }

    void menuItems() {
        QFETCH(QString, name);
        const auto* item = window_->findChild<QAction*>(name);
        QVERIFY(item != nullptr);
        // Captions are compared as shown, so a doubled "&" counts as one "&".
        QTEST(ShownCaption(item->text()), "caption");
        QTEST(item->isEnabled(), "enabled");
    }

    // The captions read as they always have; the keyboard reaches each menu with Alt.
    void menuBarMnemonics_data() {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QKeySequence>("keys");
        QTest::newRow("General") << "General" << QKeySequence(Qt::ALT | Qt::Key_G);
        QTest::newRow("ChannelPlan") << "ChannelPlan" << QKeySequence(Qt::ALT | Qt::Key_C);
        QTest::newRow("Datalogger") << "Datalogger" << QKeySequence(Qt::ALT | Qt::Key_D);
        QTest::newRow("UpGrade") << "UpGrade" << QKeySequence(Qt::ALT | Qt::Key_U);
    }
    void menuBarMnemonics() {
        QFETCH(QString, caption);
        QFETCH(QKeySequence, keys);
        QStringList shown;
        // Every shown caption is gathered for the failure text, and the Alt key is checked only on
        // the caption that matches.
        for (const QAction* item : window_->MenuPrincipal->actions()) {
            shown << ShownCaption(item->text());
            if (ShownCaption(item->text()) == caption) {
                QCOMPARE(QKeySequence::mnemonic(item->text()), keys);
            }
        }
        QVERIFY2(shown.contains(caption), qPrintable(shown.join(",")));
    }

    void usualShortcuts() {
        QCOMPARE(window_->OpenLoggerFile1->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_O));
        QCOMPARE(window_->Exit3->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));
    }

    void speedButtonsAreEnabled() {
        for (QToolButton* button : {window_->SpeedButton1, window_->BotoChannelPlan,
                                    window_->BotoLoggers, window_->BotoUpdate}) {
            QVERIFY(button->isEnabled());
        }
        // The first and last speed buttons have the same size, with left edges 144 pixels apart,
        // from x 8 to x 152.
        QCOMPARE(window_->SpeedButton1->geometry(), QRect(8, 8, 37, 41));
        QCOMPARE(window_->BotoUpdate->geometry(), QRect(152, 8, 37, 41));
    }

    void dataloggerEntriesOpenTheIndexWindow_data() {
        QTest::addColumn<QString>("entry");
        QTest::newRow("speed button") << "BotoLoggers";
        QTest::newRow("Receive Logger") << "ReceiveLogger1";
        QTest::newRow("Datalogger Index") << "DataloggerIndex1";
    }
    void dataloggerEntriesOpenTheIndexWindow() {
        QFETCH(QString, entry);
        QStringList shown;
        // Dialogs are not run: the stub only records each title and returns 0, so exactly one
        // "Datalogger Index" window must have been asked for.
        window_->SetShowModally([&](QDialog& dialog) {
            shown << dialog.windowTitle();
            return 0;
        });
        // The entry may be a speed button or a menu action; a button is looked for first.
        if (auto* button = window_->findChild<QToolButton*>(entry)) {
            button->click();
        } else {
            window_->findChild<QAction*>(entry)->trigger();
        }
        QCOMPARE(shown, QStringList{"Datalogger Index"});
    }

    void statusBarShowsTheHintUnderThePointer() {
        window_->show();
        QEnterEvent enter(QPointF(4, 4), QPointF(4, 4), QPointF(4, 4));
        QCoreApplication::sendEvent(window_->BotoChannelPlan, &enter);
        QCOMPARE(window_->StatusBar->currentMessage(), QString("Channel Plan Group"));
    }

    void rightButtonOpensTheQuickMenu() {
        window_->show();
        // A left click must not open the quick menu and a right click must. It is hidden
        // afterwards so it does not stay up past the test.
        window_->MenuFlotant(Qt::LeftButton, QPoint(100, 100));
        QVERIFY(!window_->MenuRapid->isVisible());
        window_->MenuFlotant(Qt::RightButton, QPoint(100, 100));
        QVERIFY(window_->MenuRapid->isVisible());
        window_->MenuRapid->hide();
    }

    void logoStaysCentred_data() {
        QTest::addColumn<QSize>("outer");
        QTest::addColumn<QPoint>("logo");
        // The logo moves by half of each change in outer size: going from 1200 to 500 wide moves x
        // from 384 to 34. At 801 by 613 the exact 184.5 and 220.5 are cut to 184 and 220.
        QTest::newRow("large") << QSize(1200, 800) << QPoint(384, 314);
        QTest::newRow("small") << QSize(500, 300) << QPoint(34, 64);
        QTest::newRow("odd halves truncate") << QSize(801, 613) << QPoint(184, 220);
    }

    void logoStaysCentred() {
        QFETCH(QSize, outer);
        window_->show();
        // The frame's extra size is taken off, so that the outer frame comes out at the wanted
        // size; QTRY waits because the window system applies the resize later.
        const QSize frame = window_->frameGeometry().size() - window_->size();
        window_->resize(outer - frame);
        QTRY_COMPARE(window_->frameGeometry().size(), outer);
        QTEST(window_->Image1->pos(), "logo");
    }

    void addingAnExistingUpgradeFileIsRefused() {
        // A file with the same name but other content is already in Version. After the refusal, it
        // must keep its own single line.
        const QString existing = Native(dir_->path() + "/Version/main.kv12");
        QVERIFY(WriteBytes(existing, ":00000001FF\r\n"));
        QVERIFY(QDir(dir_->path()).mkpath("usb"));
        const QString chosen = Native(dir_->path() + "/usb/main.kv12");
        QVERIFY(WriteBytes(chosen, ":0400000001020304F2\r\n:00000001FF\r\n"));
        prompts_.openFileAnswer = chosen;
        window_->Add1Click();
        QCOMPARE(display_.shown, std::vector<std::string>{"File Already Exists (-251)"});
        QCOMPARE(ReadBytes(existing), QByteArray(":00000001FF\r\n"));
    }

    void addingANewUpgradeFileCopiesIt() {
        QVERIFY(QDir(dir_->path()).mkpath("usb"));
        const QString chosen = Native(dir_->path() + "/usb/new.kv12");
        QVERIFY(WriteBytes(chosen, ":00000001FF\r\n"));
        prompts_.openFileAnswer = chosen;
        window_->Add1Click();
        QVERIFY(display_.shown.empty());
        QCOMPARE(ReadBytes(dir_->path() + "/Version/new.kv12"), QByteArray(":00000001FF\r\n"));
        QCOMPARE(window_->StatusBar->currentMessage(),
                 "Added " + Native(dir_->path() + "/Version/new.kv12"));
        // The dialog must open in the firmware folder, given with a trailing separator, and offer
        // the upgrade file pattern.
        const FileDialogOptions& asked = prompts_.openDialogs.at(0);
        QCOMPARE(asked.title, QString("Add Upgrade File"));
        QCOMPARE(asked.directory, Native(dir_->path() + "/Version/"));
        QVERIFY(asked.filter.contains("*.kv12"));
    }

    void failedCopyOfAnUpgradeFileIsReported() {
        const QString chosen = Native(dir_->path() + "/new.kv12");
        QVERIFY(WriteBytes(chosen, ":00000001FF\r\n"));
        prompts_.openFileAnswer = chosen;
        // With the firmware folder set to a file, the copy cannot be written.
        CurrentSettings().firmwareDir = chosen;  // a file, so nothing can be written inside it
        window_->Add1Click();
        QCOMPARE(display_.shown, std::vector<std::string>{"Error : Unable To Save File (-93)"});
    }

    void anUpgradeFileThatCannotBeReadSays65() {
        // The chosen file does not exist, so reading it fails with -65 and Version stays empty.
        prompts_.openFileAnswer = Native(dir_->path() + "/gone.kv12");
        window_->Add1Click();
        QCOMPARE(display_.shown, std::vector<std::string>{"Error : Unable To Open File (-65)"});
        QVERIFY(QDir(dir_->path() + "/Version").isEmpty());
    }

    void upgradeWithoutUpgradeFilesOpensNoWindow() {
        int shown = 0;
        // The counter counts dialog runs; with no upgrade file in Version, none may start.
        window_->SetShowModally([&](QDialog&) { return ++shown; });
        window_->BotoUpdate->click();
        QCOMPARE(shown, 0);
        QCOMPARE(display_.shown, std::vector<std::string>{"Error : No Upgrade Files (-99)"});
    }

    // The window gets the lock's setter, and a file added while it is open joins its list.
    void upgradeWindowListsTheFilesAndTakesTheLock() {
        // One version is already in Version and a second one is added while the window is open,
        // with the lock set and no device attached.
        QVERIFY(WriteBytes(dir_->path() + "/Version/215.kv12", ":00000001FF\r\n"));
        const QString added = Native(dir_->path() + "/216.kv12");
        QVERIFY(WriteBytes(added, ":00000001FF\r\n"));
        prompts_.openFileAnswer = added;
        window_->SetConnectLock(true);
        script_.deviceAttached = false;
        QStringList versions;
        window_->SetShowModally([&](QDialog& dialog) {
            auto* upgrade = qobject_cast<TUpGradeFiles*>(&dialog);
            dialog.show();
            // Inside the window, a Yes is queued, the list is double-clicked and a file is added.
            // The list is then read, so it must include the added file, and the lock must be
            // released when the window ends.
            prompts_.answers = {Answer::Yes};
            upgrade->LlistatVersionsDblClick();
            window_->Add1Click();
            for (int row = 0; row < upgrade->LlistatVersions->count(); ++row) {
                versions << upgrade->LlistatVersions->item(row)->text();
            }
            return 0;
        });
        window_->UpGradeFirmware1->trigger();
        QVERIFY(!window_->ConnectLock());
        QCOMPARE(versions, QStringList({"VERSION KV12 : 2.15", "VERSION KV12 : 2.16"}));
    }

    void bothLoggerFileEntriesOpenTheChosenFileInTheView_data() {
        QTest::addColumn<QString>("entry");
        QTest::newRow("main menu") << "OpenLoggerFile1";
        QTest::newRow("quick menu") << "DataloggerFile1";
    }

    void bothLoggerFileEntriesOpenTheChosenFileInTheView() {
        QFETCH(QString, entry);
        // The chosen log need not exist: the test checks only the path handed to the view and the
        // options of the open dialog.
        const QString chosen = Native(dir_->path() + "/roof.log");
        prompts_.openFileAnswer = chosen;
        QString shownPath;
        window_->SetShowModally([&](QDialog& dialog) {
            if (auto* view = qobject_cast<TKv10Datalogger*>(&dialog)) {
                shownPath = view->LoggerPath();
            }
            return 0;
        });
        window_->findChild<QAction*>(entry)->trigger();
        QCOMPARE(shownPath, chosen);
        const FileDialogOptions& asked = prompts_.openDialogs.at(0);
        QCOMPARE(asked.title, QString("Open a Logger File"));
        QCOMPARE(asked.directory, CurrentSettings().startDir);
        QCOMPARE(asked.fileName, QString("*.log"));
        QCOMPARE(asked.defaultSuffix, QString("log"));
        QVERIFY(asked.filter.contains("(*.log)"));
    }

    void cancelledOpenLoggerFileShowsNoView() {
        int shown = 0;
        // No open-file answer is set, so the dialog is cancelled: one dialog is asked for and no
        // view opens.
        window_->SetShowModally([&](QDialog&) { return ++shown; });
        window_->OpenLoggerFile1Click();
        QCOMPARE(shown, 0);
        QCOMPARE(prompts_.openDialogs.size(), std::size_t{1});
    }

    void cancelledAddCopiesNothing() {
        // With no file chosen, Add copies nothing and shows no error.
        window_->Add1Click();
        QVERIFY(display_.shown.empty());
        QVERIFY(QDir(dir_->path() + "/Version").isEmpty());
    }

    // The status bar says the time that was sent, without a box; the identity is read again.
    void setTimeSendsTheClockAndSaysSo() {
        window_->Connect();
        // The written commands are cleared after connecting, so the date and time commands come
        // first.
        script_.written.clear();
        window_->SetTimeClick();
        const std::vector<std::string> commands = WrittenCommands(script_);
        QVERIFY(commands.size() > 2);
        QVERIFY(commands[0].starts_with("*DA"));
        QVERIFY(commands[1].starts_with("*TI"));
        QVERIFY(Contains(commands, "*?VE"));
        const QString date = QString::fromStdString(commands[0].substr(3));
        const QString time = QString::fromStdString(commands[1].substr(3));
        // The status text is cut from the sent values: six characters abcdef read ab/cd/ef for the
        // date, and ab:cd:ef for the time.
        QCOMPARE(window_->StatusBar->currentMessage(),
                 "Instrument clock set to " + date.left(2) + "/" + date.mid(2, 2) + "/" +
                     date.mid(4) + " " + time.left(2) + ":" + time.mid(2, 2) + ":" + time.mid(4));
        QVERIFY(display_.shown.empty());
        QVERIFY(prompts_.messages.empty());
    }

    void aClockTheInstrumentRefusedIsNotSaidToBeSet() {
        window_->Connect();
        // From here on, every answer carries status 0 instead of the good status. Two error
        // messages are expected and no status text.
        script_.respond = [](const std::string& command) {
            return AnswerReport(0, "\x06" + command.substr(0, 3) + "\r");
        };
        window_->SetTimeClick();
        QVERIFY(window_->StatusBar->currentMessage().isEmpty());
        QCOMPARE(display_.shown, std::vector<std::string>(2, kUnableToOpenText));
    }

    // Dropped files open where they belong; an upgrade file is added as "Add Upgrade File"
    // adds it. Anything else is not taken.
    void droppedFilesOpenInTheirWindows() {
        // Five files are dropped: a plan, a group, a log, an upgrade file and a text file that is
        // never created.
        QVERIFY(QDir(dir_->path()).mkpath("usb"));
        const QString plan = Native(dir_->path() + "/usb/eu.c12");
        const QString group = Native(dir_->path() + "/usb/demo.t12");
        const QString logger = Native(dir_->path() + "/usb/roof.log");
        const QString upgrade = Native(dir_->path() + "/usb/216.kv12");
        QVERIFY(QFile::copy(":/demo/cable-europe.c12", plan));
        QVERIFY(WriteBytes(group, "[FILES]\r\n[END]"));
        QVERIFY(WriteBytes(logger, "\r\n"));
        QVERIFY(WriteBytes(upgrade, ":00000001FF\r\n"));
        QStringList opened;
        window_->SetShowModally([&](QDialog& dialog) {
            opened << dialog.metaObject()->className();
            return 0;
        });
        QMimeData dragged;
        dragged.setUrls({QUrl::fromLocalFile(plan), QUrl::fromLocalFile(group),
                         QUrl::fromLocalFile(logger), QUrl::fromLocalFile(upgrade),
                         QUrl::fromLocalFile(dir_->path() + "/notes.txt")});
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &dragged, Qt::LeftButton,
                              Qt::NoModifier);
        QCoreApplication::sendEvent(window_.get(), &enter);
        // The drag is accepted because some of its files can be used.
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(window_.get(), &drop);
        // The plan, the group and the log open in their own windows in drop order. The upgrade
        // file is copied without a window, and the text file is left out.
        QTRY_COMPARE(opened, QStringList({"korvex::TChannelPlan", "korvex::TNewPlan",
                                          "korvex::TKv10Datalogger"}));
        QVERIFY(QFile::exists(dir_->path() + "/Version/216.kv12"));

        QMimeData other;
        other.setUrls({QUrl::fromLocalFile(dir_->path() + "/notes.txt")});
        QDragEnterEvent refused(QPoint(10, 10), Qt::CopyAction, &other, Qt::LeftButton,
                                Qt::NoModifier);
        // A drag holding only the text file is refused.
        QCoreApplication::sendEvent(window_.get(), &refused);
        QVERIFY(!refused.isAccepted());
    }

    // "Recent Files" lists what was opened, newest first; an entry whose file is gone is said
    // and taken off the list.
    void recentFilesOpenAgainOrAreDropped() {
        const QString plan = Native(dir_->path() + "/eu.c12");
        QVERIFY(QFile::copy(":/demo/cable-europe.c12", plan));
        const QString gone = Native(dir_->path() + "/gone.log");
        // The log is added before the plan, so the plan is newest and is listed first.
        AddRecentFile(FileKind::Logger, gone);
        AddRecentFile(FileKind::Plan, plan);
        QStringList opened;
        window_->SetShowModally([&](QDialog& dialog) {
            if (auto* editor = qobject_cast<TChannelPlan*>(&dialog)) {
                opened << editor->PlanPath();
            }
            return 0;
        });
        // The list of recent files is filled when the Model menu is about to show.
        emit window_->Model1->aboutToShow();
        QVERIFY(window_->RecentFiles1->isEnabled());
        QList<QAction*> entries;
        for (QAction* entry : window_->RecentFiles1->actions()) {
            if (!entry->isSeparator()) {
                entries << entry;
            }
        }
        QCOMPARE(entries.size(), 2);
        QCOMPARE(entries[0]->statusTip(), plan);
        QCOMPARE(entries[1]->statusTip(), gone);
        entries[0]->trigger();
        QCOMPARE(opened, QStringList{plan});
        // The entry whose file is gone gives one message naming its path and is taken off the log
        // list, while the plan list keeps its entry.
        entries[1]->trigger();
        QCOMPARE(prompts_.messages.size(), std::size_t{1});
        QVERIFY(QString::fromStdString(prompts_.messages.front()).contains(gone));
        QVERIFY(RecentFiles(FileKind::Logger).isEmpty());
        QCOMPARE(RecentFiles(FileKind::Plan), QStringList{plan});
    }

    void exitClosesTheWindowAndTheDevice() {
        window_->show();
        window_->Connect();
        // Connecting opens the port, and Exit must both hide the window and close the port.
        QVERIFY(port_->IsOpen());
        window_->Exit2->trigger();
        QVERIFY(!window_->isVisible());
        QVERIFY(!port_->IsOpen());
    }

    void modelAndRestartDialogsEndWithTheirResults() {
        TModel model;
        QCOMPARE(model.windowTitle(), QString("Model"));
        QCOMPARE(model.LlistaModel->count(), 0);
        // Button2 ends the Model dialog with result 2.
        model.Button2->click();
        QCOMPARE(model.result(), 2);
        TBuscarDeNou prompt;
        QCOMPARE(prompt.windowTitle(), QString("Communication Error"));
        QCOMPARE(prompt.size(), QSize(409, 113));
        QCOMPARE(prompt.Label1->text(),
                 QString("A communication error has been produced. Do you want to restart "
                         "connection? "));
        // Button1 and Button2 of the restart prompt end it with 1 and 2; both are clicked on the
        // same dialog.
        prompt.Button1->click();
        QCOMPARE(prompt.result(), 1);
        prompt.Button2->click();
        QCOMPARE(prompt.result(), 2);
    }

    void programStartsMaximisedAndConnects() {
        const QString programDir = Native(dir_->path() + "/program");
        QVERIFY(QDir().mkpath(programDir));
        {
            // The program lives in its own scope, so the check after it shows that it stops using
            // prompts_ when destroyed.
            Program program(std::make_unique<FakeHidPort>(script_), prompts_);
            program.Start(programDir);
            TMainWindow& window = program.MainWindow();
            QVERIFY(window.isVisible());
            QVERIFY(window.windowState() & Qt::WindowMaximized);
            // Without simulation, the title is two spaces and the simulated label is hidden.
            QCOMPARE(window.windowTitle(), QString("  "));
            QCOMPARE(window.SimulatedLabel->isVisibleTo(&window), false);
            QTRY_COMPARE(IdentityTexts(window), kCofdmIdentity);
            // Start sets the firmware folder to Version under the program folder.
            QCOMPARE(CurrentSettings().firmwareDir, Native(programDir + "/Version"));
            QCOMPARE(&UserPrompts(), static_cast<Prompts*>(&prompts_));
        }
        QVERIFY(&UserPrompts() != static_cast<Prompts*>(&prompts_));
    }

    void simulatedProgramWorksInTheDemoWorkspace() {
        const QString programDir = Native(dir_->path() + "/program");
        const QString workspace = Native(dir_->path() + "/sim/workspace");
        Program program(std::make_unique<FakeHidPort>(script_), prompts_);
        // Simulation uses a workspace under the given folder and points the settings there. The
        // loader is put in the workspace, and the program folder is never created.
        program.Start(programDir, {"korvex12", "--simulate=" + dir_->path() + "/sim"});
        QCOMPARE(CurrentSettings().startDir, workspace);
        QCOMPARE(CurrentSettings().channelPlanDir, Native(workspace + "/Channel"));
        QCOMPARE(program.MainWindow().windowTitle(), QString("KORVEX-12 - simulated instrument"));
        QVERIFY(QFile::exists(workspace + "/loaderF.hex"));
        QVERIFY(!QFileInfo::exists(programDir));
    }

    // The second start is refused, and the copy that runs is asked to show its window.
    void secondCopyOfTheProgramIsRefused() {
        // The first guard takes the lock and listens, so a later start can ask it to show its
        // window.
        SingleInstanceGuard firstCopy;
        QVERIFY(firstCopy.TryTake());
        int shownAgain = 0;
        QVERIFY(firstCopy.ListenForLaterStarts([&] { ++shownAgain; }));
        ScriptedPrompts prompts;
        // The second run returns 1 and gives one message only; the running copy's callback fires
        // once, and QTRY waits because the request arrives later.
        QCOMPARE(RunProgram(*qApp, prompts), 1);
        QCOMPARE(prompts.messages,
                 std::vector<std::string>{"Another instance of this software is currently "
                                          "running on this machine (-255)"});
        QVERIFY(prompts.questions.empty());
        QVERIFY(prompts.warnings.empty());
        QTRY_COMPARE(shownAgain, 1);
    }

    void theWindowComesToTheFrontWhenAskedFor() {
        // BringToFront must undo the minimised state as well as show the window.
        window_->showMinimized();
        window_->BringToFront();
        QVERIFY(window_->isVisible());
        QVERIFY(!window_->isMinimized());
    }

  private:
    // runtime_ exists for the lifetime of the test object, so the runtime folder set in
    // initTestCase stays valid for every test.
    QTemporaryDir runtime_;
    std::unique_ptr<VirtualClock> clock_;
    std::unique_ptr<QTemporaryDir> dir_;
    // identity_ is read by the port's answer function, so changing it changes what the instrument
    // answers.
    Identity identity_;
    FakeHidPort::Script script_;
    FakeHidPort* port_ = nullptr;
    std::unique_ptr<Instrument> instrument_;
    std::unique_ptr<TMainWindow> window_;
    ScriptedPrompts prompts_;
    RecordingDisplay display_;
};

QTEST_MAIN(MainWindowTest)
#include "test_main_window.moc"
