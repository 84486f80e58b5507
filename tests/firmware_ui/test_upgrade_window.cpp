/*
 * Drives the firmware upgrade window against a scripted fake HID port, a virtual clock, a
 * recording display and scripted yes/no prompts. It checks the list, the questions, the transfer
 * windows the window opens and the connection lock it sets. init builds a fresh temporary tree
 * with firmware, temp and version folders and a loader file in the start folder, plus a fake
 * instrument whose version answer is read from version_. OpenWindow must come after AddFiles,
 * because opening lists the files and queries the version. It then clears the written commands, so
 * each test sees only what its own action sends.
 */
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>
#include <memory>
#include <optional>

#include "base/clock.h"
#include "firmware/ui/upgrade_window.h"
#include "link/instrument.h"
#include "support/fake_hid_port.h"
#include "support/file_bytes.h"
#include "support/installed_seams.h"
#include "support/recording_display.h"
#include "support/scripted_prompts.h"
#include "transfer/ui/transmit_window.h"

using namespace korvex;
using namespace korvex::test;

namespace {

// Answer passes version_ to IdentityAnswer, so switching between these strings decides which
// program the window finds running.
const std::string kMainAnswer = "*VEVERSION 2.10";
const std::string kLoaderAnswer = "*VELOADER 1.00";
const std::string kBootAnswer = "*VEBOOT 1.00";

// Enough of an Intel HEX file for the streams' checks, with the record the program starts at,
// so an upgrade that keeps the plans has something to send.
const QByteArray kHexFile = ":0200000290006C\r\n:0100000000FF\r\n:00000001FF\r\n";

// Expected paths are built with native separators, matching how dirs_ and FirmwarePath are built.
QString Native(const QString& path) {
    return QDir::toNativeSeparators(path);
}

// One transfer window as the upgrade window started it.
struct StartedTransfer {
    // Tests compare the sequence of kinds through Kinds().
    int kind = 0;
    // For the upgrade transfer this is the native path of the firmware file that was sent.
    QString text;
    bool deleteChannels = false;
    QString note;               // the upgrade window's status line meanwhile
    bool locked = true;         // the connection lock meanwhile
    bool upgradeButton = true;  // whether the Upgrade button could be pressed meanwhile
};

}  // namespace

class UpgradeWindowTest : public QObject {
    Q_OBJECT

  private slots:
    // Runs before every test function, so each one starts with no prompt answers, no recorded
    // transfers and a new folder tree.
    void init() {
        prompts_ = ScriptedPrompts{};
        seams_.emplace(clock_, display_, nullptr, &prompts_);
        root_ = std::make_unique<QTemporaryDir>();
        QDir root(root_->path());
        // The firmware folder is not the start folder's "version": the upgrade must send the
        // file from the folder it listed.
        QVERIFY(root.mkpath("firmware") && root.mkpath("temp") && root.mkpath("version"));
        dirs_.startDir = Native(root_->path());
        dirs_.firmwareDir = Native(root_->path() + "/firmware");
        dirs_.tempDir = Native(root_->path() + "/temp");
        // Channel plans share the temp folder here.
        dirs_.channelPlanDir = dirs_.tempDir;
        // The loader file sits in the start folder, not the firmware folder; tests that need the
        // loader transfer to fail remove it.
        QVERIFY(WriteBytes(root_->path() + "/loaderF.hex", kHexFile));
        version_ = kMainAnswer;
        script_ = FakeHidPort::Script{};
        // The lambda reads version_ when each command arrives, so changing version_ after the
        // window opens changes the next answer.
        script_.respond =
            RespondWithText([this](const std::string& command) { return Answer(command); });
        instrument_ = std::make_unique<Instrument>(std::make_unique<FakeHidPort>(script_));
        // The device must be found here, or the window would open without an instrument.
        QVERIFY(instrument_->Hid().FindDevice());
        started_.clear();
        duringTransfer_ = nullptr;
        // -1 means that no loader transfer has run yet.
        loaderEndsMs_ = -1;
        locked_ = false;
        instrumentChanges_ = 0;
    }

    // The window holds a reference to the instrument, so it goes first; the folders and the seams
    // outlive both.
    void cleanup() {
        window_.reset();
        instrument_.reset();
        root_.reset();
        seams_.reset();
    }

    void controlsAndCaptions() {
        AddFiles({"215.kv12"});
        OpenWindow();
        QCOMPARE(window_->windowTitle(), QString("Upgrade Files"));
        QCOMPARE(window_->size(), QSize(379, 208));
        QCOMPARE(window_->palette().color(QPalette::Window), QColor(219, 215, 162));
        QCOMPARE(window_->Label2->text(), QString("Firmware Files:"));
        QCOMPARE(window_->Enviar->text(), QString("Upgrade"));
        QCOMPARE(window_->DelChannels->text(), QString("Delete Channels Plan"));
        QVERIFY(!window_->DelChannels->isChecked());
        QCOMPARE(window_->Note->text(), QString("Status : Ready"));
        QCOMPARE(window_->Note->alignment(), Qt::AlignCenter);
        QVERIFY(window_->Label1->text().isEmpty());
        // The file-name list exists but stays hidden; it runs parallel to the visible version
        // entries.
        QVERIFY(!window_->LlistatFitxers->isVisible());
        QVERIFY(window_->LlistatVersions->isEnabled());
        QVERIFY(window_->Enviar->isEnabled());
    }

    void versionListShowsEveryUpgradeFileWithTheLastSelected() {
        AddFiles({"215.kv12", "100.kv12", "notes.txt"});
        OpenWindow();
        QCOMPARE(Entries(window_->LlistatVersions),
                 QStringList({"VERSION KV12 : 1.00", "VERSION KV12 : 2.15"}));
        QCOMPARE(Entries(window_->LlistatFitxers), QStringList({"100.kv12", "215.kv12"}));
        // The last row is current, so a double click right after opening picks the file with the
        // highest name.
        QCOMPARE(window_->LlistatVersions->currentRow(), 1);
        QVERIFY(display_.shown.empty());
    }

    // The entries keep their text; the one the instrument runs stands out.
    void theInstalledVersionIsMarked() {
        version_ = "*VEVERSION 2.15";
        AddFiles({"100.kv12", "215.kv12", "216.kv12"});
        OpenWindow();
        QCOMPARE(
            Entries(window_->LlistatVersions),
            QStringList({"VERSION KV12 : 1.00", "VERSION KV12 : 2.15", "VERSION KV12 : 2.16"}));
        // An entry counts as marked when its font is bold; that row also gets a tooltip.
        QCOMPARE(MarkedEntries(), QStringList{"VERSION KV12 : 2.15"});
        QVERIFY(!window_->LlistatVersions->item(1)->toolTip().isEmpty());
    }

    void withoutAnInstrumentNothingIsMarkedOrSaid() {
        AddFiles({"210.kv12"});
        // With the port closed before opening, the window finds no instrument to query.
        instrument_->Hid().CloseHid();
        OpenWindow();
        QVERIFY(MarkedEntries().isEmpty());
        QVERIFY(script_.written.empty());
        QVERIFY(display_.shown.empty());
    }

    // The instrument restarts, and may lose its plans: nothing happens before a yes, and Enter
    // alone never erases plans.
    void upgradeAsksFirst_data() {
        QTest::addColumn<bool>("deleteChannels");
        QTest::addColumn<QString>("question");
        QTest::newRow("plans kept")
            << false << "Upgrade Files / Install firmware 2.16? The instrument restarts.";
        QTest::newRow("plans erased") << true
                                      << "Upgrade Files / Install firmware 2.16? The instrument "
                                         "restarts. Its channel plans are erased.";
    }
    // Both the Upgrade button and a double click ask the same question. The yes default turns off
    // when plans would be erased, so Enter alone cannot erase them.
    void upgradeAsksFirst() {
        QFETCH(bool, deleteChannels);
        QFETCH(QString, question);
        AddFiles({"216.kv12"});
        OpenWindow();
        // Overrides the two yes answers that OpenWindow queued.
        prompts_.answers = {Answer::No, Answer::No};
        window_->DelChannels->setChecked(deleteChannels);
        window_->EnviarClick();
        window_->LlistatVersionsDblClick();
        QCOMPARE(prompts_.questions, std::vector<std::string>(2, question.toStdString()));
        QCOMPARE(prompts_.yesDefaults, std::vector<bool>(2, !deleteChannels));
        // After two noes nothing is written, no transfer starts and the checkbox keeps its state.
        QVERIFY(script_.written.empty());
        QVERIFY(started_.empty());
        QCOMPARE(window_->DelChannels->isChecked(), deleteChannels);
    }

    void noUpgradeFilesLeavesNothingToChoose() {
        // The lock starts on, to show that an empty folder releases it.
        locked_ = true;
        OpenWindow();
        QCOMPARE(display_.shown, std::vector<std::string>{"Error : No Upgrade Files (-99)"});
        QVERIFY(!window_->LlistatVersions->isEnabled());
        QVERIFY(!window_->Enviar->isEnabled());
        QVERIFY(!locked_);
        window_->LlistatVersionsDblClick();
        QVERIFY(started_.empty());
        // OpenWindow cleared the opening query, so this checks that the double click sends none
        // either.
        QVERIFY(!Contains(WrittenCommands(script_), "*?VE"));
        // A file that arrives later can be chosen.
        AddFiles({"215.kv12"});
        // Listing again once a file exists returns true and enables the list and the button.
        QVERIFY(window_->FillVersionList());
        QVERIFY(window_->LlistatVersions->isEnabled());
        QVERIFY(window_->Enviar->isEnabled());
    }

    void aNameWithTwoDotsIsRefused() {
        // 100.kv12 sorts first, so the current last row is the malformed name with the entry
        // "VERSION KV12 : 2.".
        AddFiles({"100.kv12", "2.15.kv12"});
        OpenWindow();
        QCOMPARE(window_->LlistatVersions->currentItem()->text(), QString("VERSION KV12 : 2."));
        window_->LlistatVersionsDblClick();
        QCOMPARE(display_.shown,
                 std::vector<std::string>{"Incorrect selection of equipment (-252)"});
        QVERIFY(started_.empty());
        QCOMPARE(window_->Note->text(), QString("Status : Ready"));
        QVERIFY(window_->Enviar->isEnabled());
        // A wrong choice leaves the connection lock on, as the "wrong choice" row of
        // connectLockAfterTheUpgrade also expects.
        QVERIFY(locked_);
    }

    // The files went away while the instrument was identified: nothing is left to send.
    void aRefusedNameWithNoFileLeftSendsNothing() {
        AddFiles({"2.15.kv12"});
        OpenWindow();
        // The file is removed after the list was filled, so the double click reports no upgrade
        // files instead of the selection error.
        QVERIFY(QFile::remove(FirmwarePath("2.15.kv12")));
        window_->LlistatVersionsDblClick();
        QCOMPARE(display_.shown, std::vector<std::string>{"Error : No Upgrade Files (-99)"});
        QVERIFY(started_.empty());
        QVERIFY(!window_->LlistatVersions->isEnabled());
        QVERIFY(!window_->Enviar->isEnabled());
    }

    void bootProgramGetsTheLoaderFirst() {
        version_ = kBootAnswer;
        AddFiles({"215.kv12"});
        OpenWindow();
        window_->LlistatVersionsDblClick();
        // Kind 120 is the transfer after which RunTransfer stamps loaderEndsMs_; the chosen file
        // follows as kind 273.
        QCOMPARE(Kinds(), QList<int>({120, 273}));
        QCOMPARE(started_.at(1).text, FirmwarePath("215.kv12"));
        // Identified again only once the loader has had its 4 seconds (and once more after the
        // upgrade, for the version it runs).
        const std::vector<std::int64_t> queries = VersionQueryTimes();
        QCOMPARE(queries.size(), std::size_t{3});
        QVERIFY(loaderEndsMs_ >= 0);
        QVERIFY(queries[1] >= loaderEndsMs_ + 4000);
    }

    void aFailedLoaderStopsTheUpgrade() {
        version_ = kBootAnswer;
        // Without loaderF.hex the first transfer fails with the "Loadten.hex not found (-13)"
        // message.
        QVERIFY(QFile::remove(root_->path() + "/loaderF.hex"));
        AddFiles({"215.kv12"});
        OpenWindow();
        window_->LlistatVersionsDblClick();
        QCOMPARE(Kinds(), QList<int>({120}));
        // Only the first query is sent; no wait, no upgrade transfer and no later query follow.
        QCOMPARE(VersionQueryTimes().size(), std::size_t{1});
        QCOMPARE(display_.shown, std::vector<std::string>{"Loadten.hex not found (-13)"});
        QVERIFY(window_->Enviar->isEnabled());
        QVERIFY(locked_);
    }

    void loaderOrMainProgramGetsTheUpgradeAtOnce_data() {
        QTest::addColumn<QString>("version");
        QTest::addColumn<bool>("deleteChannels");
        QTest::newRow("main program") << QString::fromStdString(kMainAnswer) << false;
        QTest::newRow("main program, plans deleted") << QString::fromStdString(kMainAnswer) << true;
        QTest::newRow("loader, plans deleted") << QString::fromStdString(kLoaderAnswer) << true;
    }
    void loaderOrMainProgramGetsTheUpgradeAtOnce() {
        QFETCH(QString, version);
        QFETCH(bool, deleteChannels);
        version_ = version.toStdString();
        AddFiles({"100.kv12", "215.kv12"});
        // A file of the same name in the start folder's version directory must not be the one
        // sent.
        QVERIFY(WriteBytes(root_->path() + "/version/215.kv12", kHexFile));
        OpenWindow();
        window_->DelChannels->setChecked(deleteChannels);
        window_->LlistatVersionsDblClick();
        // With the main program or the loader running, only the upgrade transfer runs, with no
        // loader first.
        QCOMPARE(Kinds(), QList<int>({273}));
        const StartedTransfer& upgrade = started_.front();
        QCOMPARE(upgrade.text, FirmwarePath("215.kv12"));
        QCOMPARE(upgrade.deleteChannels, deleteChannels);
        // These were captured while the transfer ran: the status said sending, the lock was off
        // and the button was disabled.
        QCOMPARE(upgrade.note, QString("Status : Sending Firmware"));
        QVERIFY(!upgrade.locked);
        QVERIFY(!upgrade.upgradeButton);
        QCOMPARE(window_->Note->text(), QString("Firmware 2.15 installed"));
        // The instrument-changed callback fires once after a successful upgrade.
        QCOMPARE(instrumentChanges_, 1);
        QVERIFY(window_->Enviar->isEnabled());
        QVERIFY(!locked_);
    }

    void onlyTheUpgradeButtonSetsTheClockAndSendsPw2() {
        AddFiles({"215.kv12"});
        OpenWindow();
        window_->DelChannels->setChecked(true);
        window_->LlistatVersionsDblClick();
        QCOMPARE(Kinds(), QList<int>({273}));
        // A double click upgrades too, but sends none of the clock-setting commands or *PW2 and
        // leaves the box checked.
        QVERIFY(!AnyStartsWith(WrittenCommands(script_), "*DA"));
        QVERIFY(!AnyStartsWith(WrittenCommands(script_), "*TI"));
        QVERIFY(!Contains(WrittenCommands(script_), "*PW2"));
        QVERIFY(window_->DelChannels->isChecked());

        window_->EnviarClick();
        QCOMPARE(Kinds(), QList<int>({273, 273}));
        QVERIFY(started_.back().deleteChannels);
        const std::vector<std::string> commands = WrittenCommands(script_);
        QCOMPARE(commands.size() >= 3, true);
        // The last three commands are *DA, *TI and *PW2, in that order.
        const std::vector<std::string> last(commands.end() - 3, commands.end());
        QVERIFY(last[0].starts_with("*DA"));
        QVERIFY(last[1].starts_with("*TI"));
        QCOMPARE(last[2], std::string("*PW2"));
        // The button path unchecks "Delete Channels Plan" afterwards.
        QVERIFY(!window_->DelChannels->isChecked());
    }

    // Only a failure that may leave the instrument in its boot program or loader, or a wrong
    // choice, keeps connection attempts off; everything else ends with them allowed again.
    void connectLockAfterTheUpgrade_data() {
        // withLoader keeps or removes loaderF.hex, attached sets the device as present once the
        // window is open, and locked is the lock expected at the end.
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("version");
        QTest::addColumn<bool>("withLoader");
        QTest::addColumn<bool>("attached");
        QTest::addColumn<bool>("locked");
        const QString main = QString::fromStdString(kMainAnswer);
        const QString boot = QString::fromStdString(kBootAnswer);
        QTest::newRow("upgrade ran") << "215.kv12" << main << true << true << false;
        QTest::newRow("loader failed") << "215.kv12" << boot << false << true << true;
        QTest::newRow("wrong choice") << "2.15.kv12" << main << true << true << true;
        QTest::newRow("no instrument") << "215.kv12" << main << true << false << false;
        // A bare "*VE" answer names no known program.
        QTest::newRow("unknown program") << "215.kv12"
                                         << "*VE" << true << true << false;
    }
    void connectLockAfterTheUpgrade() {
        QFETCH(QString, fileName);
        QFETCH(QString, version);
        QFETCH(bool, withLoader);
        QFETCH(bool, attached);
        QFETCH(bool, locked);
        version_ = version.toStdString();
        if (!withLoader) {
            QVERIFY(QFile::remove(root_->path() + "/loaderF.hex"));
        }
        AddFiles({fileName});
        OpenWindow();
        script_.deviceAttached = attached;
        // The lock is seeded with the opposite of the expected value, so a lock the window never
        // touches fails the check.
        locked_ = !locked;
        window_->LlistatVersionsDblClick();
        QCOMPARE(locked_, locked);
        QVERIFY(window_->Enviar->isEnabled());
    }

    void anUnknownProgramIsACommunicationError() {
        AddFiles({"215.kv12"});
        OpenWindow();
        // Set after opening, so the window opened against the main program and only the upgrade's
        // query sees the unknown answer.
        version_ = "*VE";
        window_->LlistatVersionsDblClick();
        QCOMPARE(window_->Note->text(), QString("Communication Error"));
        QCOMPARE(display_.shown, std::vector<std::string>{kCommunicationErrorText});
        QVERIFY(started_.empty());
        // The communication error counts as no instrument change.
        QCOMPARE(instrumentChanges_, 0);
    }

    // Escape or the close box while the upgrade runs would take the window away under it.
    void closingDuringTheUpgradeIsRefused() {
        AddFiles({"215.kv12"});
        OpenWindow();
        // Runs inside RunTransfer while the transfer window is being shown; the reject there must
        // be ignored.
        duringTransfer_ = [this] { window_->reject(); };
        window_->EnviarClick();
        QVERIFY(window_->isVisible());
        QCOMPARE(Kinds(), QList<int>({273}));
        // Once the upgrade is over, reject closes the window again.
        window_->reject();
        QVERIFY(!window_->isVisible());
    }

  private:
    // The technician agrees to each upgrade; only what the window does afterwards is looked
    // at (opening it asks the instrument for its version).
    void OpenWindow() {
        // The window reports its connection lock through this callback into locked_.
        window_ = std::make_unique<TUpGradeFiles>(*instrument_, dirs_,
                                                  [this](bool locked) { locked_ = locked; });
        // Each modal dialog goes through RunTransfer instead of a real modal loop, and the
        // returned value stands as the dialog's result.
        window_->SetShowModally([this](QDialog& dialog) { return RunTransfer(dialog); });
        window_->SetInstrumentChanged([this] { ++instrumentChanges_; });
        window_->show();
        prompts_.answers = {Answer::Yes, Answer::Yes};
        // The commands of the opening query are dropped, so each test sees only what its own
        // action wrote.
        script_.written.clear();
        script_.writeTimesMs.clear();
    }

    // Collects the texts of the bold rows, which is how the window marks the installed version.
    QStringList MarkedEntries() const {
        QStringList marked;
        for (int row = 0; row < window_->LlistatVersions->count(); ++row) {
            if (window_->LlistatVersions->item(row)->font().bold()) {
                marked << window_->LlistatVersions->item(row)->text();
            }
        }
        return marked;
    }

    // Waits the transfer window's start delay and lets it run, as the user would.
    int RunTransfer(QDialog& dialog) {
        // Dialogs that are not transfer windows are not run and return 0.
        auto* transfer = qobject_cast<TTransmit*>(&dialog);
        if (transfer == nullptr) {
            return 0;
        }
        // The snapshot is taken before the transfer runs, so it shows the upgrade window's state
        // during the transfer.
        started_.push_back({transfer->Kind(), transfer->Text(), transfer->DeleteChannels(),
                            window_->Note->text(), locked_, window_->Enviar->isEnabled()});
        if (duringTransfer_) {
            duringTransfer_();
        }
        // Advancing by the start delay and firing the timer once runs the whole transfer
        // synchronously on the virtual clock.
        clock_.Advance(TTransmit::kStartDelayMs);
        transfer->Timer1Timer();
        if (transfer->Kind() == 120) {
            loaderEndsMs_ = clock_.NowMs();
        }
        return transfer->result();
    }

    // An instrument that runs `version_` and takes every command; the loader it receives
    // starts with "*RU".
    std::optional<std::string> Answer(const std::string& command) {
        // Receiving "*RU" switches version_ to the loader answer, so later version queries find
        // the loader running.
        if (command == "*RU") {
            version_ = kLoaderAnswer;
        }
        // Any command that is not an identity query is echoed back as its own answer.
        if (auto identity = IdentityAnswer(command, version_)) {
            return identity;
        }
        return command;
    }

    void AddFiles(const QStringList& names) {
        for (const QString& name : names) {
            // Every firmware file gets the same content, so only the names differ.
            QVERIFY(WriteBytes(FirmwarePath(name), kHexFile));
        }
    }

    QString FirmwarePath(const QString& name) const {
        return Native(root_->path() + "/firmware/" + name);
    }

    static QStringList Entries(const QListWidget* list) {
        QStringList texts;
        for (int row = 0; row < list->count(); ++row) {
            texts << list->item(row)->text();
        }
        return texts;
    }

    QList<int> Kinds() const {
        QList<int> kinds;
        for (const StartedTransfer& transfer : started_) {
            kinds << transfer.kind;
        }
        return kinds;
    }

    // When each version query was written, on the test's clock.
    std::vector<std::int64_t> VersionQueryTimes() const {
        // Assumes that the time of the i-th written command is writeTimesMs[i]; at() throws if
        // that list is shorter.
        std::vector<std::int64_t> times;
        const std::vector<std::string> commands = WrittenCommands(script_);
        for (std::size_t i = 0; i < commands.size(); ++i) {
            if (commands[i] == "*?VE") {
                times.push_back(script_.writeTimesMs.at(i));
            }
        }
        return times;
    }

    // The clock, prompts and display are declared before seams_, so they are destroyed after it.
    VirtualClock clock_;
    ScriptedPrompts prompts_;
    RecordingDisplay display_;
    std::optional<InstalledSeams> seams_;
    std::unique_ptr<QTemporaryDir> root_;
    WorkDirectories dirs_;
    std::string version_;
    FakeHidPort::Script script_;
    std::unique_ptr<Instrument> instrument_;
    // Declared after instrument_, so the window is destroyed first even without cleanup.
    std::unique_ptr<TUpGradeFiles> window_;
    std::vector<StartedTransfer> started_;
    std::function<void()> duringTransfer_;
    std::int64_t loaderEndsMs_ = -1;
    bool locked_ = false;
    int instrumentChanges_ = 0;
};

QTEST_MAIN(UpgradeWindowTest)
#include "test_upgrade_window.moc"
