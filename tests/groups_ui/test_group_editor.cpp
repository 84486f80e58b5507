/*
 * Drives the channel plan group editor window TNewPlan through its click handlers and checks its
 * lists, buttons, status line, messages and files. The instrument is a FakeHidPort whose script
 * answers commands, prompts and messages are recorded through InstalledSeams, and a VirtualClock
 * runs transfers. Each modal child that the window shows goes through RunChild, which acts for the
 * user: it runs transfer windows to their end, answers the channel plan warning with alertAnswer_
 * and notes the path of each plan editor. init resets the fields, so each test sets answers before
 * clicking and reads counts afterwards. cleanup removes the window before the instrument, the
 * directories and the seams.
 */
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>

#include "base/clock.h"
#include "base/program_settings.h"
#include "groups/group_test_dirs.h"
#include "groups/ui/channel_plan_alert.h"
#include "groups/ui/group_editor_window.h"
#include "link/instrument.h"
#include "plans/plan_file.h"
#include "plans/ui/channel_plan_window.h"
#include "support/fake_hid_port.h"
#include "support/file_bytes.h"
#include "support/installed_seams.h"
#include "support/recording_display.h"
#include "support/scripted_prompts.h"
#include "support/transfer_window_run.h"
#include "transfer/ui/transmit_window.h"

using namespace korvex;
using namespace korvex::test;

namespace {

// The version answer of the main program; some tests swap in boot and loader versions.
const std::string kMainVersion = "*VEVERSION 1.07";

// Upper-case hex of each byte: "EUR" gives "455552".
std::string HexPairs(const std::string& text) {
    return QByteArray::fromStdString(text).toHex().toUpper().toStdString();
}

// The plan header answer of plan `name` with one channel: name pairs up to a blank from the
// fourth character, the channel count at 23, audio 5.50 MHz FM.
std::string PlanHeaderAnswer(const std::string& name) {
    // For EUR, "*GC" + "455552" + "20" is 11 characters, padded with '0' to 23, and the six fixed
    // characters below make 29.
    std::string answer = "*GC" + HexPairs(name) + "20";
    answer.resize(23, '0');
    return answer + "01" + "2602" + "01";
}

// One analog channel "E5" at 175.25 MHz, 7.0 MHz wide, switched on.
const std::string kChannelAnswer = "*GC45350000620D0100046000000000000";

// An instrument running its main program with the three plans EUR, CAB and TER stored; the
// channel of plan `silentPlan` never answers.
std::optional<std::string> ThreePlans(const std::string& command, int silentPlan) {
    // Identity queries get the answers for kMainVersion first.
    if (auto identity = IdentityAnswer(command, kMainVersion)) {
        return identity;
    }
    // The query *?GC00 answers *GC03; the loop below serves plans 0 to 2.
    if (command == "*?GC00") {
        return std::string("*GC03");
    }
    const char* names[] = {"EUR", "CAB", "TER"};
    for (int plan = 0; plan < 3; ++plan) {
        const std::string digit = std::to_string(plan);
        if (command == "*?GC030" + digit) {
            return PlanHeaderAnswer(names[plan]);
        }
        // A silent plan gets no answer, which the receive reports as a communication error;
        // silentPlan -1 silences none.
        if (command == "*?GC020" + digit + "00") {
            return plan == silentPlan ? std::nullopt : std::optional(kChannelAnswer);
        }
    }
    // Any other command goes unanswered.
    return std::nullopt;
}

// An instrument in `version` that takes every command, with the plan-programming mark set.
std::optional<std::string> Agreeable(const std::string& command, const std::string& version) {
    if (auto identity = IdentityAnswer(command, version)) {
        return identity;
    }
    // The one query that needs an answer other than its own text.
    if (command == "*?I2A80068001") {
        return std::string("*I243000000");
    }
    // Every other command is answered by echoing it back.
    return command;
}

// A caption as it reads on the screen: "&" only marks the Alt key.
QString ShownCaption(const QPushButton* button) {
    // "&Open" reads "Open".
    return QString(button->text()).remove(QLatin1Char('&'));
}

}  // namespace

class GroupEditorTest : public QObject {
    Q_OBJECT

  private slots:
    void init() {
        // Reset before seams_ takes its address, so answers and records from earlier tests are
        // gone.
        prompts_ = ScriptedPrompts{};
        // emplace removes the previous seams before installing new ones over the clock, display
        // and prompts; the third seam is left null.
        seams_.emplace(clock_, display_, nullptr, &prompts_);
        dirs_ = std::make_unique<GroupDirs>();
        script_ = FakeHidPort::Script{};
        // By default the instrument runs the main program and accepts every command.
        script_.respond = RespondWithText(
            [](const std::string& command) { return Agreeable(command, kMainVersion); });
        instrument_ = std::make_unique<Instrument>(std::make_unique<FakeHidPort>(script_));
        // The window needs a device that was found; a failure here stops the test.
        QVERIFY(instrument_->Hid().FindDevice());
        transferKinds_.clear();
        alertsShown_ = 0;
        // 1 is the result of the warning's OK button and 2 that of Cancel, as
        // channelPlanWarningSaysWhatSendingDoes shows.
        alertAnswer_ = 1;
        editorPaths_.clear();
        duringTransfer_ = nullptr;
        instrumentChanges_ = 0;
        // Recent files are program-wide settings, cleared so each test sees only its own.
        CurrentSettings().recentFiles.clear();
    }

    void cleanup() {
        // The window is built over *instrument_ and the directories, so it goes first, and the
        // seams are removed last.
        window_.reset();
        instrument_.reset();
        dirs_.reset();
        seams_.reset();
    }

    void controlsAfterShowWithALibrary() {
        AddPlans({"a.c12", "b.c12"});
        OpenWindow();
        QCOMPARE(window_->windowTitle(), QString("Channel Plan Group"));
        QCOMPARE(window_->Status(), QString("Status : Ready"));
        // Library entries are listed in order with the first one selected, and no group button
        // works before there are members.
        QCOMPARE(LibraryEntries(), QStringList({"a.c12", "b.c12"}));
        QCOMPARE(window_->LlistatLlibreria->currentRow(), 0);
        ExpectGroupButtons(false);
        ExpectLibraryControls(true);
        // Button1, the library Delete, is on although the group is empty.
        QVERIFY(window_->Button1->isEnabled());
        const std::pair<QPushButton*, const char*> captions[] = {
            {window_->OpenGroup, "Open"},         {window_->SaveGroup, "Save"},
            {window_->NewGroup, "New"},           {window_->EditarGroup, "Edit"},
            {window_->EsborrarGroup, "Delete"},   {window_->RenameGroup, "Rename"},
            {window_->TransmitGroup, "Transmit"}, {window_->ReceiveGroup, "Receive"},
            {window_->SumaGroup, "<<"},           {window_->SumaLlibreria, ">>"},
            {window_->NovaLlibreria, "New"},      {window_->EditarLlibreria, "Edit"},
            {window_->Button1, "Delete"}};
        // Captions are compared without their & marks.
        for (const auto& [button, caption] : captions) {
            QCOMPARE(ShownCaption(button), QString(caption));
        }
    }

    void emptyLibraryDisablesAddAndEdit() {
        OpenWindow();
        QVERIFY(!window_->SumaGroup->isEnabled());
        QVERIFY(!window_->EditarLlibreria->isEnabled());
        QVERIFY(window_->NovaLlibreria->isEnabled());
    }

    // A library plan may be the only copy: Delete asks first, naming it, with No the default.
    void libraryDeleteAsksFirst() {
        AddPlans({"a.c12", "b.c12"});
        OpenWindow();
        prompts_.answers = {Answer::No};
        // Button1Click deletes the selected library plan, here a.c12 in row 0.
        window_->Button1Click();
        QVERIFY(QFile::exists(dirs_->Library("a.c12")));
        QCOMPARE(LibraryEntries(), QStringList({"a.c12", "b.c12"}));
        QCOMPARE(prompts_.questions.size(), std::size_t{1});
        QVERIFY(QString::fromStdString(prompts_.questions.front()).contains("a.c12"));
        // One question was asked, with No as its default.
        QCOMPARE(prompts_.yesDefaults, std::vector<bool>{false});

        prompts_.answers = {Answer::Yes};
        window_->Button1Click();
        QVERIFY(!QFile::exists(dirs_->Library("a.c12")));
        QCOMPARE(LibraryEntries(), QStringList({"b.c12"}));
        // After the deletion the first remaining entry, b.c12, is selected.
        QCOMPARE(window_->LlistatLlibreria->currentRow(), 0);
        QCOMPARE(window_->Status(), "Deleted " + dirs_->Library("a.c12"));
        prompts_.answers = {Answer::Yes};
        window_->Button1Click();
        QVERIFY(LibraryEntries().isEmpty());
        QVERIFY(!window_->EditarLlibreria->isEnabled());
        // With the library empty Edit goes off, while Delete stays on.
        QVERIFY(window_->Button1->isEnabled());
    }

    void addingTheSamePlanTwiceAddsItOnce() {
        AddPlans({"a.c12"});
        OpenWindow();
        window_->SumaGroupClick();
        // The second click adds nothing and shows no message.
        window_->SumaGroupClick();
        QCOMPARE(Members(), QStringList({"a.c12"}));
        QVERIFY(QFile::exists(dirs_->Temp("a.c12")));
        QCOMPARE(window_->LlistatCanalitzacio->currentRow(), 0);
        ExpectGroupButtons(true);
        QVERIFY(display_.shown.empty());
    }

    void eleventhPlanIsRefused() {
        QStringList names;
        for (int i = 0; i < 11; ++i) {
            // Two-digit names keep the library order equal to the index; by name, p10.c12 sorts
            // between p1.c12 and p2.c12.
            names << QString("p%1.c12").arg(i, 2, 10, QChar('0'));
        }
        AddPlans(names);
        OpenWindow();
        for (int i = 0; i < 11; ++i) {
            window_->LlistatLlibreria->setCurrentRow(i);
            window_->SumaGroupClick();
        }
        QCOMPARE(window_->Group().Count(), 10);
        QVERIFY(!QFile::exists(dirs_->Temp("p10.c12")));
        // Only the eleventh click fails, with one message.
        QCOMPARE(display_.shown, std::vector<std::string>{"Error : Limit 10 Channel Plans (-17)"});
    }

    void aFileThatIsNoPlanIsNeitherAddedNorEdited() {
        // The not_a_plan fixture under a .c12 name is listed but fails the format check.
        QVERIFY(QFile::copy(Fixture("not_a_plan.c12"), dirs_->Library("bad.c12")));
        OpenWindow();
        window_->SumaGroupClick();
        window_->EditarLlibreriaClick();
        QVERIFY(window_->Group().IsEmpty());
        QVERIFY(editorPaths_.isEmpty());
        // Add and Edit each show the format error once.
        QCOMPARE(display_.shown, std::vector<std::string>(2, "Incorrect Format File (-153)"));
    }

    // Only the library file is one of the technician's recent plans, not the working copy.
    void editOpensThePlanEditorOnTheLibraryFileOrTheWorkingCopy() {
        AddPlans({"a.c12"});
        OpenWindow();
        window_->EditarLlibreriaClick();
        window_->SumaGroupClick();
        // A double-click on the group list edits the selected member's working copy.
        window_->LlistatCanalitzacioDblClick();
        // Editor paths come in click order: library file first, then working copy.
        QCOMPARE(editorPaths_, QStringList({dirs_->Library("a.c12"), dirs_->Temp("a.c12")}));
        QCOMPARE(RecentFiles(FileKind::Plan), QStringList{dirs_->Library("a.c12")});
    }

    // A file that went away after it was listed: said, instead of nothing happening.
    void editOfAFileThatCannotBeReadSays65() {
        AddPlans({"a.c12"});
        OpenWindow();
        window_->SumaGroupClick();
        // Both files vanish after they were listed, so both edits fail.
        QVERIFY(QFile::remove(dirs_->Library("a.c12")));
        QVERIFY(QFile::remove(dirs_->Temp("a.c12")));
        window_->EditarLlibreriaClick();
        window_->LlistatCanalitzacioDblClick();
        QVERIFY(editorPaths_.isEmpty());
        QCOMPARE(display_.shown, std::vector<std::string>(2, "Error : Unable To Open File (-65)"));
    }

    void renameMovesTheMemberToTheEnd() {
        AddPlans({"a.c12", "b.c12", "c.c12"});
        OpenWindow();
        AddAllToGroup();
        window_->LlistatCanalitzacio->setCurrentRow(0);
        // The save dialog is answered with a path in the temporary folder.
        prompts_.savePaths = {dirs_->Temp("z.c12")};
        window_->RenameGroupClick();
        QCOMPARE(Members(), QStringList({"b.c12", "c.c12", "z.c12"}));
        // The selection follows the moved member to the last row.
        QCOMPARE(window_->LlistatCanalitzacio->currentRow(), 2);
        QVERIFY(QFile::exists(dirs_->Temp("z.c12")));
        QVERIFY(!QFile::exists(dirs_->Temp("a.c12")));
        QCOMPARE(prompts_.saveDialogs.front().title, QString("Save a Channel Plan"));
    }

    void deletingTheLastMemberTurnsTheGroupButtonsOff() {
        AddPlans({"a.c12", "b.c12"});
        OpenWindow();
        AddAllToGroup();
        // After AddAllToGroup the member added last, b.c12, is selected, so it is removed first.
        window_->EsborrarGroupClick();
        QCOMPARE(Members(), QStringList({"a.c12"}));
        ExpectGroupButtons(true);
        window_->EsborrarGroupClick();
        QVERIFY(window_->Group().IsEmpty());
        // Removing the last member deletes its working copy and turns the group buttons off.
        QVERIFY(!QFile::exists(dirs_->Temp("a.c12")));
        ExpectGroupButtons(false);
    }

    // With inLibrary false the member is renamed to n.c12, a name the library lacks; the two cases
    // ask different questions.
    void copyToLibraryAsksTheQuestionThatFits_data() {
        QTest::addColumn<bool>("inLibrary");
        QTest::addColumn<bool>("ok");
        QTest::newRow("new name, OK") << false << true;
        QTest::newRow("new name, Cancel") << false << false;
        QTest::newRow("existing name, OK") << true << true;
    }
    void copyToLibraryAsksTheQuestionThatFits() {
        QFETCH(bool, inLibrary);
        QFETCH(bool, ok);
        AddPlans({"a.c12"});
        OpenWindow();
        window_->SumaGroupClick();
        if (!inLibrary) {
            // Renaming gives the member a name that is not in the library.
            prompts_.savePaths = {dirs_->Temp("n.c12")};
            window_->RenameGroupClick();
        }
        // warningAnswer decides the single warning that SumaLlibreria shows.
        prompts_.warningAnswer = ok;
        window_->SumaLlibreriaClick();
        QCOMPARE(prompts_.warnings,
                 std::vector<std::string>{inLibrary ? "Library already exits.Save Anyway?"
                                                    : "Do you wish to add channel Plan?"});
        // Only a new name confirmed with OK puts n.c12 into the library.
        QCOMPARE(LibraryEntries().contains("n.c12"), !inLibrary && ok);
    }

    void newGroupAsksBeforeClearing() {
        AddPlans({"a.c12"});
        OpenWindow();
        window_->SumaGroupClick();
        // The first click meets the warning answer left by ScriptedPrompts{}, and the group stays;
        // only a true answer clears it.
        window_->NewGroupClick();
        QCOMPARE(Members(), QStringList({"a.c12"}));
        prompts_.warningAnswer = true;
        window_->NewGroupClick();
        QVERIFY(window_->Group().IsEmpty());
        QVERIFY(!QFile::exists(dirs_->Temp("a.c12")));
        ExpectGroupButtons(false);
    }

    void savedGroupOpensAgain() {
        AddPlans({"a.c12", "b.c12"});
        OpenWindow();
        AddAllToGroup();
        prompts_.savePaths = {dirs_->Root("Mine.t12")};
        window_->SaveGroupClick();
        // After saving, the name field shows mine.t12 in lower case, while the open below shows
        // Mine.t12 as given.
        QCOMPARE(window_->NomGroup->text(), QString("mine.t12"));
        QCOMPARE(window_->Status(), "Saved to " + dirs_->Root("Mine.t12"));

        prompts_.warningAnswer = true;
        // Clears the group, so the open below must rebuild it from the file.
        window_->NewGroupClick();
        prompts_.openFileAnswer = dirs_->Root("Mine.t12");
        window_->OpenGroupClick();
        QCOMPARE(Members(), QStringList({"a.c12", "b.c12"}));
        QCOMPARE(window_->NomGroup->text(), QString("Mine.t12"));
        // The last member is selected after opening.
        QCOMPARE(window_->LlistatCanalitzacio->currentRow(), 1);
        ExpectGroupButtons(true);
        QVERIFY(display_.shown.empty());
        QCOMPARE(window_->Status(), "Opened " + dirs_->Root("Mine.t12"));
        // Only a successful open is added to the recent groups.
        QCOMPARE(RecentFiles(FileKind::Group), QStringList{dirs_->Root("Mine.t12")});
    }

    // Recent files and files dropped on the main window open a group the same way.
    void aGroupFileOpensWhenTheWindowIsShown() {
        AddPlans({"a.c12", "b.c12"});
        QVERIFY(WriteBytes(dirs_->Root("pair.t12"), "[FILES]\r\nb.c12\r\na.c12\r\n[END]"));
        // Built without OpenWindow, as no modal child is expected here.
        window_ = std::make_unique<TNewPlan>(*instrument_, dirs_->Dirs());
        // The path is held until show, when the group is read.
        window_->OpenGroupWhenShown(dirs_->Root("pair.t12"));
        window_->show();
        QCOMPARE(Members(), QStringList({"b.c12", "a.c12"}));
        QCOMPARE(window_->NomGroup->text(), QString("pair.t12"));
        ExpectGroupButtons(true);
    }

    void aGroupFileThatCannotBeReadSays65() {
        AddPlans({"a.c12"});
        OpenWindow();
        // An existing member shows that a failed open leaves the group as it was.
        window_->SumaGroupClick();
        prompts_.openFileAnswer = dirs_->Root("gone.t12");
        window_->OpenGroupClick();
        QCOMPARE(display_.shown, std::vector<std::string>{"Error : Unable To Open File (-65)"});
        QCOMPARE(Members(), QStringList({"a.c12"}));
        QVERIFY(RecentFiles(FileKind::Group).isEmpty());
    }

    void aGroupFileOfMoreThanFiftyLinesKeepsWhatWasRead() {
        AddPlans({"a.c12"});
        OpenWindow();
        QByteArray lines = "[FILES]\r\na.c12\r\n";
        for (int line = 2; line < 51; ++line) {
            lines += "unknown.c12\r\n";
        }
        QVERIFY(WriteBytes(dirs_->Root("long.t12"), lines + "[END]"));
        prompts_.openFileAnswer = dirs_->Root("long.t12");
        window_->OpenGroupClick();
        // a.c12, read before the limit, stays a member, but the group gets no name.
        QCOMPARE(Members(), QStringList({"a.c12"}));
        QVERIFY(window_->NomGroup->text().isEmpty());
        QCOMPARE(display_.shown, std::vector<std::string>{"Error : Unable To Open File (-65)"});
        QCOMPARE(prompts_.openDialogs.front().title, QString("Open a Channel Plan Group"));
    }

    // Ctrl+O and Ctrl+S press "Open" and "Save", and only when those can be pressed.
    void groupFileShortcuts() {
        AddPlans({"a.c12"});
        OpenWindow();
        window_->activateWindow();
        // Key clicks reach shortcuts only in the active window.
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
        // With the group empty, Save is off, so Ctrl+S opens no dialog.
        QTest::keyClick(window_.get(), Qt::Key_S, Qt::ControlModifier);
        QVERIFY(prompts_.saveDialogs.empty());
        window_->SumaGroupClick();
        QTest::keyClick(window_.get(), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(prompts_.saveDialogs.size(), std::size_t{1});
        QTest::keyClick(window_.get(), Qt::Key_O, Qt::ControlModifier);
        QCOMPARE(prompts_.openDialogs.size(), std::size_t{1});
    }

    void aGroupThatCannotBeSavedIsSaidSo() {
        AddPlans({"a.c12"});
        OpenWindow();
        window_->SumaGroupClick();
        // A folder that does not exist makes the save fail.
        prompts_.savePaths = {dirs_->Root("missing/folder/g.t12")};
        window_->SaveGroupClick();
        QCOMPARE(display_.shown, std::vector<std::string>{"Error : Unable To Save File (-93)"});
        QVERIFY(window_->NomGroup->text().isEmpty());
    }

    void cancelledWarningTransmitsNothing() {
        AddPlans({"a.c12", "b.c12"});
        OpenWindow();
        AddAllToGroup();
        const QByteArray copy = ReadBytes(dirs_->Temp("a.c12"));
        // 2 is Cancel on the channel plan warning.
        alertAnswer_ = 2;
        window_->TransmitGroupClick();
        QCOMPARE(alertsShown_, 1);
        QVERIFY(transferKinds_.empty());
        // No *FE or *BO command reached the instrument.
        QVERIFY(!AnyStartsWith(WrittenCommands(script_), "*FE"));
        QVERIFY(!AnyStartsWith(WrittenCommands(script_), "*BO"));
        QCOMPARE(Members(), QStringList({"a.c12", "b.c12"}));
        QCOMPARE(ReadBytes(dirs_->Temp("a.c12")), copy);
        QCOMPARE(window_->Status(), QString("Status : Ready"));
        // The instrument-changed callback never ran.
        QCOMPARE(instrumentChanges_, 0);
        ExpectGroupButtons(true);
        ExpectLibraryControls(true);
        QVERIFY(display_.shown.empty());
    }

    void transmitUsesTheKindOfTheDeviceState_data() {
        QTest::addColumn<QString>("version");
        QTest::addColumn<int>("kind");
        // The transfer kind follows the version answer: main program 116, boot program 117, loader
        // 118.
        QTest::newRow("main program") << "*VEVERSION 1.07" << 116;
        QTest::newRow("boot program") << "*VEBOOT 1.00" << 117;
        QTest::newRow("loader") << "*VELOADER 1.00" << 118;
    }
    void transmitUsesTheKindOfTheDeviceState() {
        QFETCH(QString, version);
        QFETCH(int, kind);
        script_.respond = RespondWithText([version](const std::string& command) {
            return Agreeable(command, version.toStdString());
        });
        // loaderF.hex is put in the root folder before the transmit.
        QVERIFY(WriteBytes(dirs_->Root("loaderF.hex"), ":0100000000FF\n:00000001FF\n"));
        AddPlans({"a.c12"});
        OpenWindow();
        window_->SumaGroupClick();
        window_->TransmitGroupClick();
        QCOMPARE(transferKinds_, QList<int>({kind}));
        // Transmitting names the group temp.t12.
        QCOMPARE(window_->NomGroup->text(), QString("temp.t12"));
        // *FE0, at least one *FL: record and *IN1 were sent.
        QVERIFY(Contains(WrittenCommands(script_), "*FE0"));
        QVERIFY(AnyStartsWith(WrittenCommands(script_), "*FL:"));
        QVERIFY(Contains(WrittenCommands(script_), "*IN1"));
        QCOMPARE(window_->Status(), QString("1 plan programmed into the instrument"));
        // A transmit that reaches the instrument calls the instrument-changed callback once.
        QCOMPARE(instrumentChanges_, 1);
        QCOMPARE(Members(), QStringList({"a.c12"}));
        ExpectGroupButtons(true);
        QVERIFY(display_.shown.empty());
    }

    // Nothing that changes files can be pressed under a transfer; afterwards the focus is
    // back on the button that started it.
    void aTransferLocksTheButtonsThatChangeFiles_data() {
        QTest::addColumn<QString>("button");
        QTest::newRow("Transmit") << "TransmitGroup";
        QTest::newRow("Receive") << "ReceiveGroup";
    }
    void aTransferLocksTheButtonsThatChangeFiles() {
        QFETCH(QString, button);
        // Both rows use ThreePlans, so Receive has plans to fetch.
        script_.respond =
            RespondWithText([](const std::string& command) { return ThreePlans(command, -1); });
        AddPlans({"a.c12"});
        OpenWindow();
        window_->SumaGroupClick();
        QStringList enabledDuringTransfer;
        // Runs while the transfer window is open and lists every enabled button placed directly on
        // the window.
        duringTransfer_ = [&] {
            for (QPushButton* control :
                 window_->findChildren<QPushButton*>(QString(), Qt::FindDirectChildrenOnly)) {
                if (control->isEnabled()) {
                    enabledDuringTransfer << control->objectName();
                }
            }
        };
        auto* pressed = window_->findChild<QPushButton*>(button);
        pressed->click();
        QVERIFY(!transferKinds_.isEmpty());
        // No such button was enabled during the transfer.
        QCOMPARE(enabledDuringTransfer.join(","), QString());
        QVERIFY(window_->Button1->isEnabled());
        // Focus returns to the button that started the transfer.
        QCOMPARE(window_->focusWidget(), pressed);
    }

    // The image cannot be made of a working copy with faults: said, and nothing sent.
    void aGroupThatCannotBeMadeIntoAnImageIsSaidSo() {
        AddPlans({"a.c12"});
        OpenWindow();
        window_->SumaGroupClick();
        // "abc" in place of the channel count makes the working copy faulty.
        QVERIFY(WriteBytes(dirs_->Temp("a.c12"),
                           "CHANNEL8(A,PAL,FM,5.50,abc,1)\nORDER(1)\n[CHANNELS_OFFSET]\n"));
        window_->TransmitGroupClick();
        QCOMPARE(display_.shown, std::vector<std::string>{"Incorrect Format File (-153)"});
        // The fault is found before the warning would be shown.
        QCOMPARE(alertsShown_, 0);
        QVERIFY(transferKinds_.empty());
        QCOMPARE(window_->Status(), QString("Status : Ready"));
        ExpectGroupButtons(true);
    }

    void transmitWithoutInstrumentSaysCommunicationErrorOnce() {
        AddPlans({"a.c12"});
        OpenWindow();
        window_->SumaGroupClick();
        // The instrument is detached only now, after the member was added.
        script_.deviceAttached = false;
        window_->TransmitGroupClick();
        QCOMPARE(window_->Status(), QString("Communication Error"));
        // The communication error is shown once.
        QCOMPARE(display_.shown, std::vector<std::string>{kCommunicationErrorText});
        ExpectGroupButtons(true);
        ExpectLibraryControls(true);
    }

    void receiveRefusesBootAndLoader_data() {
        QTest::addColumn<QString>("version");
        QTest::newRow("boot program") << "*VEBOOT 1.00";
        QTest::newRow("loader") << "*VELOADER 1.00";
    }
    void receiveRefusesBootAndLoader() {
        QFETCH(QString, version);
        script_.respond = RespondWithText([version](const std::string& command) {
            return Agreeable(command, version.toStdString());
        });
        OpenWindow();
        window_->ReceiveGroupClick();
        // The receive is refused with -92, and no transfer window opens.
        QCOMPARE(display_.shown, std::vector<std::string>{"Error : Device State Not Saved (-92)"});
        QVERIFY(window_->Group().IsEmpty());
        QVERIFY(transferKinds_.empty());
        ExpectLibraryControls(true);
    }

    void receiveMakesTheStoredPlansTheGroup() {
        script_.respond =
            RespondWithText([](const std::string& command) { return ThreePlans(command, -1); });
        OpenWindow();
        window_->ReceiveGroupClick();
        // Each stored plan becomes a member named after its plan name in lower case with .c12, in
        // stored order.
        QCOMPARE(Members(), QStringList({"eur.c12", "cab.c12", "ter.c12"}));
        // One transfer of kind 43 per plan.
        QCOMPARE(transferKinds_, QList<int>({43, 43, 43}));
        // The received working copy is a valid plan file.
        QVERIFY(IsChannelPlanFile(dirs_->Temp("ter.c12")));
        QCOMPARE(window_->LlistatCanalitzacio->currentRow(), 2);
        ExpectGroupButtons(true);
        ExpectLibraryControls(true);
        QCOMPARE(window_->Status(), QString("3 plans received into the group"));
        QVERIFY(display_.shown.empty());
    }

    void receiveFailingOnTheThirdPlanLeavesNoGroup() {
        // The channel of plan 2 never answers.
        script_.respond =
            RespondWithText([](const std::string& command) { return ThreePlans(command, 2); });
        OpenWindow();
        window_->ReceiveGroupClick();
        // All three transfers ran before the failure was handled.
        QCOMPARE(transferKinds_, QList<int>({43, 43, 43}));
        QVERIFY(window_->Group().IsEmpty());
        QCOMPARE(window_->LlistatCanalitzacio->count(), 0);
        for (const char* name : {"eur.c12", "cab.c12", "ter.c12"}) {
            // Plans received before the failure lose their working copies too.
            QVERIFY2(!QFile::exists(dirs_->Temp(name)), name);
        }
        ExpectGroupButtons(false);
        ExpectLibraryControls(true);
        QCOMPARE(window_->Status(), QString("Status : Ready"));
        // The communication error is shown once for the whole receive.
        QCOMPARE(std::count(display_.shown.begin(), display_.shown.end(), kCommunicationErrorText),
                 1);
    }

    // While the transfer window runs, the group editor cannot be closed under it.
    void closingDuringATransferIsRefused() {
        script_.respond =
            RespondWithText([](const std::string& command) { return ThreePlans(command, -1); });
        OpenWindow();
        bool busyDuringTransfer = false;
        // Tries to close the window from inside the transfer and records whether it was busy.
        duringTransfer_ = [&] {
            busyDuringTransfer = window_->IsBusy();
            window_->reject();
        };
        window_->ReceiveGroupClick();
        QVERIFY(busyDuringTransfer);
        // The close was refused, and the receive finished with all three members.
        QVERIFY(window_->isVisible());
        QCOMPARE(window_->Group().Count(), 3);
        window_->reject();
        QVERIFY(!window_->isVisible());
        // Closing once the transfer is over deletes the working copies.
        QVERIFY(!QFile::exists(dirs_->Temp("eur.c12")));
    }

    void channelPlanWarningSaysWhatSendingDoes() {
        TChannelPlanAlert alert;
        QCOMPARE(alert.windowTitle(), QString("Channel Plan Warning"));
        // The warning has the size 331 by 144 right after construction.
        QCOMPARE(alert.size(), QSize(331, 144));
        QStringList texts;
        for (const QLabel* label : alert.findChildren<QLabel*>()) {
            texts << label->text();
        }
        QCOMPARE(texts, QStringList({"WARNING !!!", "Changing Channel Plan in your unit will",
                                     "erase all contents stored in Datalogger.",
                                     "Unit will restart at initial Configuration"}));
        QCOMPARE(alert.Button1->text(), QString("OK"));
        QCOMPARE(alert.Button2->text(), QString("Cancel"));
        alert.Button1->click();
        // OK ends the dialog with 1 and Cancel with 2, the values alertAnswer_ takes.
        QCOMPARE(alert.result(), 1);
        alert.Button2->click();
        QCOMPARE(alert.result(), 2);
    }

  private:
    void OpenWindow() {
        window_ = std::make_unique<TNewPlan>(*instrument_, dirs_->Dirs());
        // Every modal child that the window shows is handed to RunChild, whose return value is the
        // dialog result.
        window_->SetShowModally([this](QDialog& dialog) { return RunChild(dialog); });
        // Counts calls, so tests can check how often the instrument was changed.
        window_->SetInstrumentChanged([this] { ++instrumentChanges_; });
        window_->show();
    }

    // What the user would do in each modal child: wait for the transfer, answer the warning,
    // close the plan editor.
    int RunChild(QDialog& dialog) {
        // A transfer window runs on the virtual clock; while it runs, its kind is recorded and
        // duringTransfer_, if set, is called.
        if (auto* transfer = qobject_cast<TTransmit*>(&dialog)) {
            return RunTransferWindowAt(*transfer, clock_, [&] {
                transferKinds_ << transfer->Kind();
                if (duringTransfer_) {
                    duringTransfer_();
                }
            });
        }
        if (qobject_cast<TChannelPlanAlert*>(&dialog) != nullptr) {
            ++alertsShown_;
            // The warning is not shown; its answer is alertAnswer_.
            return alertAnswer_;
        }
        if (auto* editor = qobject_cast<TChannelPlan*>(&dialog)) {
            // The plan editor is only noted, and returning 0 closes it.
            editorPaths_ << editor->PlanPath();
        }
        // Any other dialog also returns 0.
        return 0;
    }

    void AddPlans(const QStringList& names) {
        for (const QString& name : names) {
            // Every library plan is a copy of the two.c12 fixture under the given name.
            QVERIFY(dirs_->AddLibraryPlan(QStringLiteral("two.c12"), name));
        }
    }

    void AddAllToGroup() {
        // Selects each library row in turn and adds it, so members keep library order.
        for (int row = 0; row < window_->LlistatLlibreria->count(); ++row) {
            window_->LlistatLlibreria->setCurrentRow(row);
            window_->SumaGroupClick();
        }
    }

    // Members as the group list shows them, rather than as the group holds them.
    QStringList Members() const {
        QStringList names;
        for (int row = 0; row < window_->LlistatCanalitzacio->count(); ++row) {
            names << window_->LlistatCanalitzacio->item(row)->text();
        }
        return names;
    }

    QStringList LibraryEntries() const {
        QStringList names;
        for (int row = 0; row < window_->LlistatLlibreria->count(); ++row) {
            names << window_->LlistatLlibreria->item(row)->text();
        }
        return names;
    }

    // SumaLlibreria counts among the group buttons because it copies a member to the library.
    void ExpectGroupButtons(bool on) {
        for (QPushButton* button :
             {window_->SaveGroup, window_->NewGroup, window_->EditarGroup, window_->EsborrarGroup,
              window_->RenameGroup, window_->TransmitGroup, window_->SumaLlibreria}) {
            // The failure message names the button that is wrong.
            QVERIFY2(button->isEnabled() == on, qPrintable(button->objectName()));
        }
    }

    // Controls that stay usable without a group and must be back on after a transfer.
    void ExpectLibraryControls(bool on) {
        for (QWidget* control : {static_cast<QWidget*>(window_->LlistatCanalitzacio),
                                 static_cast<QWidget*>(window_->LlistatLlibreria),
                                 static_cast<QWidget*>(window_->NovaLlibreria),
                                 static_cast<QWidget*>(window_->OpenGroup),
                                 static_cast<QWidget*>(window_->ReceiveGroup)}) {
            QVERIFY2(control->isEnabled() == on, qPrintable(control->objectName()));
        }
    }

    // Declared before seams_, so these outlive the seams that refer to them, since members are
    // destroyed in reverse order.
    VirtualClock clock_;
    ScriptedPrompts prompts_;
    RecordingDisplay display_;
    // Optional, so init can install the seams anew for each test.
    std::optional<InstalledSeams> seams_;
    std::unique_ptr<GroupDirs> dirs_;
    FakeHidPort::Script script_;
    std::unique_ptr<Instrument> instrument_;
    // Declared after instrument_, so it is destroyed first even without cleanup.
    std::unique_ptr<TNewPlan> window_;
    QList<int> transferKinds_;
    int alertsShown_ = 0;
    int alertAnswer_ = 1;
    QStringList editorPaths_;
    // Empty unless a test sets it; RunChild calls it while a transfer window runs.
    std::function<void()> duringTransfer_;
    int instrumentChanges_ = 0;
};

// A full application, since the window and its widgets need one.
QTEST_MAIN(GroupEditorTest)
#include "test_group_editor.moc"
