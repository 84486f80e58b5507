#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>
#include <QToolButton>
#include <QtTest>
#include <limits>

#include "base/clock.h"
#include "base/settings.h"
#include "firmware/ui/upgrade_window.h"
#include "identity_answers.h"
#include "link/instrument.h"
#include "loggers/ui/logger_view.h"
#include "shell/ui/main_window.h"
#include "shell/ui/model_dialog.h"
#include "shell/ui/program.h"
#include "shell/ui/restart_handler.h"
#include "shell/ui/restart_prompt.h"
#include "shell/ui/single_instance.h"
#include "support/fake_hid_port.h"
#include "support/file_bytes.h"
#include "support/recording_display.h"
#include "support/scripted_prompts.h"

using namespace korvex;
using namespace korvex::test;

namespace {

QString Native(const QString& path) {
    return QDir::toNativeSeparators(path);
}

QStringList IdentityTexts(const TMainWindow& window) {
    return {window.MMOD->text(), window.PXV->text(), window.IOV->text(), window.SN->text()};
}

// The label shows `value` whole, or cut with an ellipsis and whole in its tooltip.
bool ShowsWhole(const QLabel* label, const QString& value) {
    if (label->toolTip().isEmpty()) {
        return label->text() == value;
    }
    const QString& shown = label->text();
    return label->toolTip() == value && shown.endsWith(QChar(0x2026)) &&
           value.startsWith(shown.chopped(1));
}

const QStringList kNoIdentity{"--", "--", "--", "--"};
const QStringList kCofdmIdentity{"KORVEX-12/COFDM", "2.10", "V1.02", "004711"};

}  // namespace

class MainWindowTest : public QObject {
    Q_OBJECT

  private slots:
    void init() {
        clock_ = std::make_unique<VirtualClock>();
        SetClock(clock_.get());
        dir_ = std::make_unique<QTemporaryDir>();
        QVERIFY(dir_->isValid());
        QVERIFY(QDir::setCurrent(dir_->path()));
        QVERIFY(QDir(dir_->path()).mkpath("Version"));
        identity_ = Identity{};
        script_ = FakeHidPort::Script{};
        script_.respond = [this](const std::string& command) {
            return AnswerAsIdentity(command, identity_);
        };
        auto port = std::make_unique<FakeHidPort>(script_);
        port_ = port.get();
        instrument_ = std::make_unique<Instrument>(std::move(port));
        window_ = std::make_unique<TMainWindow>(*instrument_);
        CurrentSettings() = Settings{};
        CurrentSettings().startDir = Native(dir_->path());
        CurrentSettings().firmwareDir = Native(dir_->path() + "/Version");
        prompts_ = ScriptedPrompts{};
        display_.Clear();
        SetPrompts(&prompts_);
        SetErrorDisplay(&display_);
    }

    void cleanup() {
        SetRestartHandler({});
        SetPrompts(nullptr);
        SetErrorDisplay(nullptr);
        window_.reset();
        instrument_.reset();
        SetClock(nullptr);
        QDir::setCurrent(QDir::tempPath());
    }

    void labelsShowDashesUntilConnected() { QCOMPARE(IdentityTexts(*window_), kNoIdentity); }

    void attachedInstrumentFillsTheLabels() {
        window_->SpeedButton1Click();
        QCOMPARE(IdentityTexts(*window_), kCofdmIdentity);
        QVERIFY(display_.shown.empty());
        QCOMPARE(WrittenCommands(script_).back(), std::string("*PW2"));
    }

    void absentInstrumentShowsDashesWithoutAMessage() {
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
        QTest::newRow("answers that fill the report")
            << "/COFDM" + QByteArray(40, 'W') << QByteArray(52, 'W');
    }
    void longValuesNeverCoverTheCaptions() {
        QFETCH(QByteArray, modelSuffix);
        QFETCH(QByteArray, serialNumber);
        identity_.modelAnswer = "MHKORVEX-12" + modelSuffix.toStdString();
        identity_.serialNumber = serialNumber.toStdString();
        window_->show();
        window_->Connect();
        QVERIFY(ShowsWhole(window_->MMOD, "KORVEX-12" + modelSuffix));
        QVERIFY(ShowsWhole(window_->SN, serialNumber));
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
        identity_.serialNumber = std::string("12-\t0047\a") + "11\x1b" + "[2J\x7f\x9b";
        window_->Connect();
        QCOMPARE(window_->SN->text(), QString("12- 0047 11 [2J"));
    }

    void simulatedInstrumentIsSaidInTheStatusBar() {
        window_->show();
        QVERIFY(!window_->SimulatedLabel->isVisible());
        window_->SetSimulatedInstrument(true);
        QCOMPARE(window_->SimulatedLabel->text(), QString("Simulated instrument"));
        QVERIFY(window_->SimulatedLabel->isVisible());
        // A hint under the pointer does not take its place.
        QEnterEvent enter(QPointF(4, 4), QPointF(4, 4), QPointF(4, 4));
        QCoreApplication::sendEvent(window_->BotoChannelPlan, &enter);
        QCOMPARE(window_->StatusBar->currentMessage(), QString("Channel Plan Group"));
        QVERIFY(window_->SimulatedLabel->isVisible());
    }

    void connectLockStopsTheAttempt() {
        window_->SetConnectLock(true);
        window_->Connect();
        QCOMPARE(IdentityTexts(*window_), kNoIdentity);
        QVERIFY(script_.written.empty());
    }

    void proceedAfterACommunicationErrorConnectsAgain() {
        SetRestartHandler(MakeRestartHandler([] { return true; }, [this] { window_->Connect(); }));
        ShowError(-96);
        QCOMPARE(IdentityTexts(*window_), kCofdmIdentity);
        QVERIFY(display_.shown.empty());
    }

    void pressDuringAnAttemptIsAnsweredByIt() {
        script_.whileReading = [this] { window_->SpeedButton1Click(); };
        window_->SpeedButton1Click();
        const std::vector<std::string> commands = WrittenCommands(script_);
        QCOMPARE(std::count(commands.begin(), commands.end(), "*?VE"), 1);
        QCOMPARE(IdentityTexts(*window_), kCofdmIdentity);
    }

    void attemptRestartedInsideAnotherKeepsItsValues() {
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
        SetRestartHandler(MakeRestartHandler([] { return false; }, [this] { window_->Connect(); }));
        ShowError(-96);
        QCOMPARE(IdentityTexts(*window_), kNoIdentity);
        QCOMPARE(display_.shown, std::vector<std::string>{"Communication Error (-96)"});
    }

    void menuItems_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("main Model") << "Model3"
                                    << "Model" << false;
        QTest::newRow("quick Model") << "Model2"
                                     << "Model" << true;
        QTest::newRow("General Settings") << "GeneralSettings1"
                                          << "General Settings" << true;
        QTest::newRow("Add Upgrade File") << "Add1"
                                          << "Add Upgrade File" << true;
        QTest::newRow("Set Date & Time") << "SetTime"
                                         << "Set Date && Time " << true;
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
        QTEST(item->text(), "caption");
        QTEST(item->isEnabled(), "enabled");
    }

    void speedButtonsAreEnabled() {
        for (QToolButton* button : {window_->SpeedButton1, window_->BotoChannelPlan,
                                    window_->BotoLoggers, window_->BotoUpdate}) {
            QVERIFY(button->isEnabled());
        }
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
        window_->SetShowModally([&](QDialog& dialog) {
            shown << dialog.windowTitle();
            return 0;
        });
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
        window_->MenuFlotant(Qt::LeftButton, QPoint(100, 100));
        QVERIFY(!window_->MenuRapid->isVisible());
        window_->MenuFlotant(Qt::RightButton, QPoint(100, 100));
        QVERIFY(window_->MenuRapid->isVisible());
        window_->MenuRapid->hide();
    }

    void logoStaysCentred_data() {
        QTest::addColumn<QSize>("outer");
        QTest::addColumn<QPoint>("logo");
        QTest::newRow("large") << QSize(1200, 800) << QPoint(384, 314);
        QTest::newRow("small") << QSize(500, 300) << QPoint(34, 64);
        QTest::newRow("odd halves truncate") << QSize(801, 613) << QPoint(184, 220);
    }

    void logoStaysCentred() {
        QFETCH(QSize, outer);
        window_->show();
        const QSize frame = window_->frameGeometry().size() - window_->size();
        window_->resize(outer - frame);
        QTRY_COMPARE(window_->frameGeometry().size(), outer);
        QTEST(window_->Image1->pos(), "logo");
    }

    void addingAnExistingUpgradeFileIsRefused() {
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
        const FileDialogOptions& asked = prompts_.openDialogs.at(0);
        QCOMPARE(asked.title, QString("Add Upgrade File"));
        QCOMPARE(asked.directory, Native(dir_->path() + "/Version/"));
        QVERIFY(asked.filter.contains("*.kv12"));
    }

    void failedCopyOfAnUpgradeFileIsReported() {
        const QString chosen = Native(dir_->path() + "/new.kv12");
        QVERIFY(WriteBytes(chosen, ":00000001FF\r\n"));
        prompts_.openFileAnswer = chosen;
        CurrentSettings().firmwareDir = chosen;  // a file, so nothing can be written inside it
        window_->Add1Click();
        QCOMPARE(display_.shown, std::vector<std::string>{"Error : Unable To Save File (-93)"});
    }

    void upgradeWithoutUpgradeFilesOpensNoWindow() {
        int shown = 0;
        window_->SetShowModally([&](QDialog&) { return ++shown; });
        window_->BotoUpdate->click();
        QCOMPARE(shown, 0);
        QCOMPARE(display_.shown, std::vector<std::string>{"Error : No Upgrade Files (-99)"});
    }

    // The window gets the lock's setter, and a file added while it is open joins its list.
    void upgradeWindowListsTheFilesAndTakesTheLock() {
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
        window_->SetShowModally([&](QDialog&) { return ++shown; });
        window_->OpenLoggerFile1Click();
        QCOMPARE(shown, 0);
        QCOMPARE(prompts_.openDialogs.size(), std::size_t{1});
    }

    void cancelledAddCopiesNothing() {
        window_->Add1Click();
        QVERIFY(display_.shown.empty());
        QVERIFY(QDir(dir_->path() + "/Version").isEmpty());
    }

    void setTimeSendsTheClock() {
        window_->Connect();
        script_.written.clear();
        window_->SetTimeClick();
        const std::vector<std::string> commands = WrittenCommands(script_);
        QCOMPARE(commands.size(), std::size_t{2});
        QVERIFY(commands[0].starts_with("*DA"));
        QVERIFY(commands[1].starts_with("*TI"));
    }

    void exitClosesTheWindowAndTheDevice() {
        window_->show();
        window_->Connect();
        QVERIFY(port_->IsOpen());
        window_->Exit2->trigger();
        QVERIFY(!window_->isVisible());
        QVERIFY(!port_->IsOpen());
    }

    void modelAndRestartDialogsEndWithTheirResults() {
        TModel model;
        QCOMPARE(model.windowTitle(), QString("Model"));
        QCOMPARE(model.LlistaModel->count(), 0);
        model.Button2->click();
        QCOMPARE(model.result(), 2);
        TBuscarDeNou prompt;
        QCOMPARE(prompt.windowTitle(), QString("Communication Error"));
        QCOMPARE(prompt.size(), QSize(409, 113));
        QCOMPARE(prompt.Label1->text(),
                 QString("A communication error has been produced. Do you want to restart "
                         "connection? "));
        prompt.Button1->click();
        QCOMPARE(prompt.result(), 1);
        prompt.Button2->click();
        QCOMPARE(prompt.result(), 2);
    }

    void programStartsMaximisedAndConnects() {
        const QString programDir = Native(dir_->path() + "/program");
        QVERIFY(QDir().mkpath(programDir));
        {
            Program program(std::make_unique<FakeHidPort>(script_), prompts_);
            program.Start(programDir);
            TMainWindow& window = program.MainWindow();
            QVERIFY(window.isVisible());
            QVERIFY(window.windowState() & Qt::WindowMaximized);
            QCOMPARE(window.windowTitle(), QString("  "));
            QTRY_COMPARE(IdentityTexts(window), kCofdmIdentity);
            QCOMPARE(CurrentSettings().firmwareDir, Native(programDir + "/Version"));
            QCOMPARE(&UserPrompts(), static_cast<Prompts*>(&prompts_));
        }
        QVERIFY(&UserPrompts() != static_cast<Prompts*>(&prompts_));
    }

    void simulatedProgramWorksInTheDemoWorkspace() {
        const QString programDir = Native(dir_->path() + "/program");
        const QString workspace = Native(dir_->path() + "/sim/workspace");
        Program program(std::make_unique<FakeHidPort>(script_), prompts_);
        program.Start(programDir, {"korvex12", "--simulate=" + dir_->path() + "/sim"});
        QCOMPARE(CurrentSettings().startDir, workspace);
        QCOMPARE(CurrentSettings().channelPlanDir, Native(workspace + "/Channel"));
        QVERIFY(QFile::exists(workspace + "/loaderF.hex"));
        QVERIFY(!QFileInfo::exists(programDir));
    }

    void secondCopyOfTheProgramIsRefused() {
        SingleInstanceGuard firstCopy;
        QVERIFY(firstCopy.TryTake());
        ScriptedPrompts prompts;
        QCOMPARE(RunProgram(*qApp, prompts), 1);
        QCOMPARE(prompts.messages,
                 std::vector<std::string>{"Another instance of this software is currently "
                                          "running on this machine (-255)"});
        QVERIFY(prompts.questions.empty());
        QVERIFY(prompts.warnings.empty());
    }

  private:
    std::unique_ptr<VirtualClock> clock_;
    std::unique_ptr<QTemporaryDir> dir_;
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
