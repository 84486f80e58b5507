/*
 * Drives the channel plan editor window through its file work: new and existing plans, save and
 * save as, the save question asked on close, failed writes, shortcuts, resizing and opening chosen
 * files. Each test gets a fresh TChannelPlan built in init() against a recording host, while
 * scripted prompts answer the dialogs and questions and a recording display collects error texts.
 * The plan folder setting points at a temporary directory that cleanup() empties. Plan files are
 * written byte for byte with PlanFileText and read back with LoadPlanFile to check what a save
 * produced.
 */
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "base/program_settings.h"
#include "base/settings.h"
#include "editor_test_support.h"
#include "plans/plan_file.h"
#include "plans/ui/channel_plan_window.h"
#include "plans/ui/plan_file_editing.h"
#include "support/file_bytes.h"

using namespace korvex;
using namespace korvex::test;

namespace {

// The exact error text the display must receive when writing a plan file fails, compared in
// failedSaveKeepsThePlanModified.
const std::string kSaveFailedText = "Error : Unable To Save File (-93)";

// A .c12 file announcing `declared` channels and holding `present` channel lines, the
// channel named after its line number.
QByteArray PlanFileText(int declared, int present) {
    // Every line ends in CRLF; the plan line after this header carries the name EU-1, audio mode
    // AM and audio frequency 6.00 that the loading and save-as tests expect, with `declared` as
    // its fifth field.
    QByteArray text =
        "#=====================================\r\n"
        "KORVEX Vantage S:    PC REMOTE PROGRAM\r\n"
        "#=====================================\r\n"
        "CHANNEL PLAN(1)\r\n";
    text += "CHANNEL8(EU-1,PAL,AM,6.00," + QByteArray::number(declared) + ",1)\r\n";
    text += "ORDER(1)\r\n[CHANNELS_OFFSET]\r\n";
    // Lines are numbered from 1, so present=3 gives C1, C2, C3, and present=0 gives no channel
    // lines at all.
    for (int i = 1; i <= present; ++i) {
        // Every row shares the remaining fields; tests rely on its ON status, ANALOG mode and 10
        // dB attenuator.
        text += QByteArray::number(i) + ",C" + QByteArray::number(i) +
                ",471.25,474.00,0.0,8.0,ON,ANALOG,6875,DVB-C,QAM64,10 dB,PAL/BG\r\n";
    }
    return text;
}

// Rows are cleared before loading so the result holds only what the file supplies; the load result
// is ignored, so the checks on rows catch a file that did not load.
ChannelPlan LoadedPlan(const QString& path) {
    ChannelPlan plan;
    plan.rows.clear();
    LoadPlanFile(path, plan);
    return plan;
}

}  // namespace

// Qt Test runs init() before and cleanup() after every private test slot, and each _data slot
// supplies the rows for the test of the same name.
class PlanEditorFilesTest : public QObject {
    Q_OBJECT

  private slots:
    // Prompts and the error display are installed before the window is built, so anything raised
    // while it is built or used lands in this fixture's recorders; the fresh HostRecorder makes
    // counts such as refreshed and editEnabled reflect this test only.
    void init() {
        QVERIFY(dir_.isValid());
        CurrentSettings().channelPlanDir = QDir::toNativeSeparators(dir_.path());
        CurrentSettings().recentFiles.clear();
        SetPrompts(&prompts_);
        SetErrorDisplay(&display_);
        host_ = HostRecorder();
        window_ = std::make_unique<TChannelPlan>(host_.Host());
    }

    // The window is destroyed while prompts and display are still installed, so anything it shows
    // on teardown is still recorded. The folder is emptied and recreated, keeping channelPlanDir
    // valid while every Path() file starts absent for the next test.
    void cleanup() {
        window_.reset();
        SetErrorDisplay(nullptr);
        SetPrompts(nullptr);
        prompts_ = ScriptedPrompts();
        display_.Clear();
        QDir(dir_.path()).removeRecursively();
        QDir().mkpath(dir_.path());
    }

    // A plan opened without a path has one default channel and default name, audio frequency and
    // mode, and is unmodified; saving must still ask for a path with these dialog options and
    // write exactly that channel.
    void newPlanSavedAtOnceHasOneDefaultChannel() {
        window_->OpenPlan();
        window_->show();
        QCOMPARE(window_->windowTitle(), QString("Channel Plan"));
        QCOMPARE(window_->ChannelCount(), 1);
        QCOMPARE(window_->findChild<QLineEdit*>("ChannelPlan")->text(), QString("CH--"));
        QCOMPARE(window_->findChild<QLineEdit*>("AudioFrequency")->text(), QString("5.50"));
        QCOMPARE(window_->findChild<QComboBox*>("TipusAudio")->currentText(), QString("FM"));
        QVERIFY(!window_->IsModified());

        const QString path = Path("new.c12");
        prompts_.savePaths = {path};
        QTest::mouseClick(window_->findChild<QPushButton*>("SaveChannelPlan"), Qt::LeftButton);

        QCOMPARE(prompts_.saveDialogs.size(), size_t(1));
        const FileDialogOptions& asked = prompts_.saveDialogs.front();
        QCOMPARE(asked.title, QString("Save a Channel Plan"));
        QCOMPARE(asked.defaultSuffix, QString("c12"));
        QCOMPARE(asked.filter, QString("*.c12"));
        QCOMPARE(asked.directory, CurrentSettings().channelPlanDir);
        ChannelPlan saved;
        QVERIFY(LoadPlanFile(path, saved));
        QCOMPARE(saved.name, std::string("CH--"));
        QCOMPARE(saved.audioMode, std::string("FM"));
        QCOMPARE(saved.audioFrequency, std::string("5.50"));
        QCOMPARE(saved.channelCount, 1);
        QCOMPARE(saved.rows.size(), size_t(1));
        QCOMPARE(window_->findChild<QLabel*>("StatusLine")->text(),
                 "Saved to " + QDir::toNativeSeparators(path));
        QCOMPARE(saved.rows[0].fields, DefaultChannelRow().fields);
        QVERIFY(window_->HasFile());
        QVERIFY(!window_->IsModified());
        QCOMPARE(window_->PlanPath(), path);
        QCOMPARE(window_->windowTitle(), path);
        // One save of a new plan asks the host to refresh once and to enable editing once.
        QCOMPARE(host_.refreshed, 1);
        QCOMPARE(host_.editEnabled, 1);
    }

    // What is still being typed in a cell belongs to the plan the close question saves.
    void closingWithAnOpenEditSavesWhatWasTyped() {
        window_->OpenPlan();
        window_->show();
        // The cell edit stays open, so only a commit made during close can get ZZ into the file.
        QVERIFY(TypeWithoutEnter(*window_, kNameColumn, 1, "ZZ"));
        const QString path = Path("typed.c12");
        // Yes answers the save question, and the save path is needed because the new plan has no
        // file yet.
        prompts_.answers = {Answer::Yes};
        prompts_.savePaths = {path};
        QVERIFY(window_->close());
        QCOMPARE(prompts_.questions.size(), size_t(1));
        QCOMPARE(LoadedPlan(path).rows.at(0)[kNameColumn], std::string("ZZ"));
    }

    void badOpenEditKeepsTheWindowOpen() {
        window_->OpenPlan();
        window_->show();
        // 1010 is rejected on commit, so the close is refused, the frequency error is shown, and
        // the cell shows 50.50 rather than the typed text.
        QVERIFY(TypeWithoutEnter(*window_, kDigitalFrequencyColumn, 1, "1010"));
        QVERIFY(!window_->close());
        QCOMPARE(display_.shown, std::vector<std::string>{"Error : Incorrect Frequency (-34)"});
        QCOMPARE(window_->CellText(kDigitalFrequencyColumn, 1), std::string("50.50"));
    }

    void destroyingTheWindowDuringAnEditShowsNothing() {
        window_->OpenPlan();
        window_->show();
        QVERIFY(TypeWithoutEnter(*window_, kDigitalFrequencyColumn, 1, "1010"));
        // Destroying the window instead of closing it must drop the pending bad edit without
        // showing an error.
        window_.reset();
        QVERIFY(display_.shown.empty());
    }

    void incompleteAudioFrequencyIsNotSaved() {
        window_->OpenPlan();
        window_->show();
        // 5. is rejected before any save dialog opens, so no file appears.
        window_->findChild<QLineEdit*>("AudioFrequency")->setText("5.");
        prompts_.savePaths = {Path("audio.c12")};
        window_->SaveChannelPlanClick();
        QCOMPARE(display_.shown,
                 std::vector<std::string>{"Error : Incorrect Audio Frequency (-37)"});
        QVERIFY(prompts_.saveDialogs.empty());
        QVERIFY(!QFile::exists(Path("audio.c12")));
    }

    void saveAsWritesTheEditedPlan() {
        const QString original = Path("eu.c12");
        QVERIFY(WriteBytes(original, PlanFileText(3, 3)));
        window_->OpenPlan(original);
        window_->show();
        QCOMPARE(window_->windowTitle(), original);
        auto* name = window_->findChild<QLineEdit*>("ChannelPlan");
        QCOMPARE(name->text(), QString("EU-1"));
        name->clear();
        QTest::keyClicks(name, "B,X-1_");  // no comma: it would split the file's plan line
        QCOMPARE(name->text(), QString("BX-1_"));
        // Index 0 of the audio mode box is FM, as the saved audioMode confirms.
        window_->findChild<QComboBox*>("TipusAudio")->setCurrentIndex(0);
        // Clicking channel 2's mode cell turns ANALOG into DIGITAL, seen in rows[1] of the copy.
        window_->LlibreNouClick(kModeColumn, 2);

        const QString copy = Path("copy.c12");
        prompts_.savePaths = {copy};
        window_->SaveChannelPlanClick();

        // The save dialog starts from the open file's path.
        QCOMPARE(prompts_.saveDialogs.front().fileName, original);
        const ChannelPlan saved = LoadedPlan(copy);
        QCOMPARE(saved.name, std::string("BX-1_"));
        QCOMPARE(saved.audioMode, std::string("FM"));
        QCOMPARE(saved.audioFrequency, std::string("6.00"));
        QCOMPARE(saved.channelCount, 3);
        QCOMPARE(saved.rows.size(), size_t(3));
        QCOMPARE(saved.rows[1][kModeColumn], std::string("DIGITAL"));
        QCOMPARE(saved.rows[2][kNameColumn], std::string("C3"));
        QCOMPARE(saved.rows[2][kAttenuatorColumn], std::string("10 dB"));
        // Save as leaves the original untouched, while the window now belongs to the copy, which
        // becomes the only recent plan file.
        QCOMPARE(LoadedPlan(original).rows[1][kModeColumn], std::string("ANALOG"));
        QCOMPARE(window_->PlanPath(), copy);
        QCOMPARE(RecentFiles(FileKind::Plan), QStringList{copy});

        // Still in the name box after the save: typing there is a change to ask about.
        QVERIFY(!window_->IsModified());
        QTest::keyClick(name, Qt::Key_Backspace);
        QVERIFY(window_->IsModified());
    }

    // The grid holds what the file gives, within 1..140 channels.
    void loadingShowsTheChannelsThatAreThere_data() {
        QTest::addColumn<int>("declared");
        QTest::addColumn<int>("present");
        QTest::addColumn<int>("shown");
        QTest::newRow("complete") << 3 << 3 << 3;
        // Fewer lines than announced: the lines present win, so 5 declared with 2 lines shows 2.
        QTest::newRow("fewer lines than announced") << 5 << 2 << 2;
        // More lines than announced: the declared count wins, so 4 lines with 2 declared shows 2.
        QTest::newRow("more lines than announced") << 2 << 4 << 2;
        QTest::newRow("above 140") << 190 << 190 << 140;
        // With no channel lines the grid still keeps one default channel named CH--, which is why
        // the name check below depends on present.
        QTest::newRow("no channel lines") << 0 << 0 << 1;
    }
    void loadingShowsTheChannelsThatAreThere() {
        QFETCH(int, declared);
        QFETCH(int, present);
        QFETCH(int, shown);
        const QString path = Path("plan.c12");
        QVERIFY(WriteBytes(path, PlanFileText(declared, present)));
        window_->OpenPlan(path);
        window_->show();
        QCOMPARE(window_->ChannelCount(), shown);
        // The last shown channel carries its line number, e.g. shown=140 checks C140.
        QCOMPARE(window_->CellText(kNameColumn, shown),
                 present ? "C" + std::to_string(shown) : std::string("CH--"));
        QCOMPARE(window_->findChild<QComboBox*>("TipusAudio")->currentText(), QString("AM"));
        QVERIFY(!window_->IsModified());
    }

    void closeQuestion_data() {
        // Each row gives whether the plan comes from open.c12, whether a status cell is toggled,
        // the scripted answer, whether the save dialog returns a path, whether close succeeds, and
        // which file ends up saved.
        QTest::addColumn<bool>("fromFile");
        QTest::addColumn<bool>("modify");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("choosesName");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<QString>("savedTo");
        const int yes = int(Answer::Yes);
        const int no = int(Answer::No);
        const int cancel = int(Answer::Cancel);
        QTest::newRow("unmodified") << true << false << cancel << false << true << "";
        QTest::newRow("cancel") << true << true << cancel << false << false << "";
        QTest::newRow("no") << true << true << no << false << true << "";
        QTest::newRow("yes with a file") << true << true << yes << false << true << "open.c12";
        QTest::newRow("yes, new plan") << false << true << yes << true << true << "chosen.c12";
        // An empty path from the save dialog abandons the save, and with it the close.
        QTest::newRow("yes, new plan, no name") << false << true << yes << false << false << "";
    }
    void closeQuestion() {
        QFETCH(bool, fromFile);
        QFETCH(bool, modify);
        QFETCH(int, answer);
        QFETCH(bool, choosesName);
        QFETCH(bool, closes);
        QFETCH(QString, savedTo);
        const QString opened = Path("open.c12");
        QVERIFY(WriteBytes(opened, PlanFileText(2, 2)));
        window_->OpenPlan(fromFile ? opened : QString());
        window_->show();
        if (modify) {
            // Toggles channel 1 from ON to OFF, the change looked for in open.c12 below.
            window_->LlibreNouClick(kStatusColumn, 1);
        }
        prompts_.answers = {Answer(answer)};
        prompts_.savePaths = {choosesName ? Path("chosen.c12") : QString()};

        // close() returns false when the close is refused, and visibility follows that result.
        QCOMPARE(window_->close(), closes);

        QCOMPARE(window_->isVisible(), !closes);
        const std::vector<std::string> asked =
            modify ? std::vector<std::string>{"Channel Plan / Would you like save channel plan?"}
                   : std::vector<std::string>{};
        QCOMPARE(prompts_.questions, asked);
        QCOMPARE(LoadedPlan(opened).rows[0][kStatusColumn],
                 std::string(savedTo == "open.c12" ? "OFF" : "ON"));
        QCOMPARE(QFile::exists(Path("chosen.c12")), savedTo == "chosen.c12");
        // The plan stays modified only when a change was made and nothing saved; the host
        // refreshes once for any toggle whatever the answer, enables editing once for each Yes
        // even when the save gets no name, and is hidden once per successful close.
        QCOMPARE(window_->IsModified(), modify && savedTo.isEmpty());
        QCOMPARE(host_.refreshed, modify ? 1 : 0);
        QCOMPARE(host_.editEnabled, answer == int(Answer::Yes) ? 1 : 0);
        QCOMPARE(host_.hidden, closes ? 1 : 0);
        QVERIFY(display_.shown.empty());
    }

    // Tests run as root, so the write is made to fail with a parent that is a regular file.
    void failedSaveKeepsThePlanModified_data() {
        QTest::addColumn<bool>("closing");
        QTest::newRow("save as") << false;
        QTest::newRow("yes on closing") << true;
    }
    void failedSaveKeepsThePlanModified() {
        QFETCH(bool, closing);
        // A regular file named blocker makes blocker/plan.c12 impossible to create.
        QVERIFY(WriteBytes(Path("blocker"), "not a folder"));
        const QString unwritable = Path("blocker/plan.c12");
        // In the closing case the window is opened on the unwritable path, so Yes writes there
        // with no save path scripted; in the save-as case the path comes from the dialog.
        window_->OpenPlan(closing ? unwritable : QString());
        window_->show();
        window_->LlibreNouClick(kStatusColumn, 1);
        if (closing) {
            prompts_.answers = {Answer::Yes};
            QVERIFY(!window_->close());
        } else {
            prompts_.savePaths = {unwritable};
            window_->SaveChannelPlanClick();
            // A failed save as leaves the plan without a file and does not refresh the host.
            QVERIFY(!window_->HasFile());
            QVERIFY(window_->PlanPath().isEmpty());
            QCOMPARE(host_.refreshed, 0);
        }
        // In both cases the write error is shown once, the plan stays modified and the window
        // stays open.
        QCOMPARE(display_.shown, std::vector{kSaveFailedText});
        QVERIFY(window_->IsModified());
        QVERIFY(window_->isVisible());
        QVERIFY(!QFile::exists(unwritable));
    }

    // Ctrl+S saves into the plan's own file (asking for one only for a new plan); Ctrl+Shift+S
    // is "Save as".
    void saveShortcuts_data() {
        QTest::addColumn<bool>("fromFile");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("savedTo");
        QTest::addColumn<int>("dialogs");
        const int ctrl = Qt::ControlModifier;
        const int ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
        QTest::newRow("Ctrl+S, plan with a file") << true << ctrl << "open.c12" << 0;
        QTest::newRow("Ctrl+S, new plan") << false << ctrl << "chosen.c12" << 1;
        QTest::newRow("Ctrl+Shift+S") << true << ctrlShift << "chosen.c12" << 1;
    }
    void saveShortcuts() {
        QFETCH(bool, fromFile);
        QFETCH(int, modifiers);
        QFETCH(QString, savedTo);
        QFETCH(int, dialogs);
        const QString opened = Path("open.c12");
        QVERIFY(WriteBytes(opened, PlanFileText(2, 2)));
        window_->OpenPlan(fromFile ? opened : QString());
        window_->show();
        window_->activateWindow();
        // The window must be active so the key click sent to the focused widget reaches the
        // shortcut.
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
        window_->LlibreNouClick(kStatusColumn, 1);
        // Only dialog-based saves use this path; Ctrl+S on a plan with a file writes open.c12 with
        // no dialog.
        prompts_.savePaths = {Path("chosen.c12")};

        QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::KeyboardModifiers(modifiers));

        QCOMPARE(prompts_.saveDialogs.size(), std::size_t(dialogs));
        QCOMPARE(LoadedPlan(Path(savedTo)).rows.at(0)[kStatusColumn], std::string("OFF"));
        QVERIFY(!window_->IsModified());
        QCOMPARE(host_.refreshed, 1);
    }

    // The window resizes and the grid takes the room: a long plan shows more channels.
    void theGridTakesTheSpace() {
        window_->OpenPlan();
        window_->show();
        auto* grid = window_->findChild<QTableWidget*>("LlibreNou");
        const QSize before = grid->size();
        const int columnBefore = grid->columnWidth(0);
        // The first column starts at least 56 pixels wide and gains exactly 30 of the 330 extra
        // pixels when the window widens.
        QVERIFY(columnBefore >= 56);
        window_->resize(window_->size() + QSize(330, 200));
        // QTRY_COMPARE keeps processing events until the layout has applied the new window size to
        // the grid.
        QTRY_COMPARE(grid->size(), before + QSize(330, 200));
        QCOMPARE(grid->columnWidth(0), columnBefore + 30);
    }

    // Recent files and files dropped on the main window open here only when they hold a plan.
    void chosenPlanFiles_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("edited");
        QTest::addColumn<QString>("said");
        QTest::newRow("a plan") << PlanFileText(2, 2) << true << "";
        QTest::newRow("no plan") << QByteArray("notes\r\n") << false
                                 << "Incorrect Format File (-153)";
        // Empty content means the file is never written, so the path does not exist.
        QTest::newRow("gone") << QByteArray() << false << "Error : Unable To Open File (-65)";
    }
    void chosenPlanFiles() {
        QFETCH(QByteArray, content);
        QFETCH(bool, edited);
        QFETCH(QString, said);
        const QString path = Path("chosen.c12");
        if (!content.isEmpty()) {
            QVERIFY(WriteBytes(path, content));
        }
        QStringList shown;
        // The callback receives the editor dialog instead of running it, records the plan path it
        // holds and returns 0.
        EditChosenPlanFile(path, {}, nullptr, [&](QDialog& dialog) {
            shown << qobject_cast<TChannelPlan*>(&dialog)->PlanPath();
            return 0;
        });
        QCOMPARE(shown, edited ? QStringList{path} : QStringList());
        // Only a file that reaches the editor enters the recent plan list; a bad or missing file
        // shows its error instead.
        QCOMPARE(RecentFiles(FileKind::Plan), edited ? QStringList{path} : QStringList());
        QCOMPARE(display_.shown, said.isEmpty() ? std::vector<std::string>()
                                                : std::vector<std::string>{said.toStdString()});
    }

  private:
    // Paths use native separators, as the window and settings report them, so comparisons with
    // titles and dialog options match.
    QString Path(const QString& name) const {
        return QDir::toNativeSeparators(dir_.filePath(name));
    }

    QTemporaryDir dir_;
    ScriptedPrompts prompts_;
    RecordingDisplay display_;
    HostRecorder host_;
    // Held by pointer so a test can destroy the window mid-edit, as
    // destroyingTheWindowDuringAnEditShowsNothing does.
    std::unique_ptr<TChannelPlan> window_;
};

// QTEST_MAIN supplies main(), creating the application object and running each private slot.
QTEST_MAIN(PlanEditorFilesTest)
#include "test_plan_editor_files.moc"
