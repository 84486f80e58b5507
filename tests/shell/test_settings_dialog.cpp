/*
 * Tests the settings dialog and the folder chooser against a fresh temporary folder for each test.
 * init creates six subfolders and resets the global settings to point into them. It also installs
 * scripted prompts and a recording error display, which cleanup removes again. Each test drives
 * the dialog through its show, OK, Cancel and change handlers. It then checks the global settings,
 * the text boxes, the dialog result, and the settings files written in the start folder. The
 * chooser tests open it at a folder and check which directory it settles on.
 */
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

#include "base/program_settings.h"
#include "base/settings.h"
#include "shell/ui/folder_chooser.h"
#include "shell/ui/settings_dialog.h"
#include "support/file_bytes.h"
#include "support/recording_display.h"
#include "support/scripted_prompts.h"

using namespace korvex;
using namespace korvex::test;

namespace {

// Expected paths are built in native form, so they compare equal to the paths the dialog and
// chooser return on the platform.
QString Native(const QString& path) {
    return QDir::toNativeSeparators(path);
}

QList<QByteArray> FileLines(const QString& path) {
    QByteArray bytes = ReadBytes(path);
    // Line ends are normalised so the line checks hold whichever line end the writer used.
    bytes.replace("\r\n", "\n");
    QList<QByteArray> lines = bytes.split('\n');
    // Splitting "a\nb\n" gives "a", "b" and a trailing empty piece, so dropping the last element
    // leaves two lines. An empty file gives an empty list.
    lines.removeLast();  // after the final line end
    return lines;
}

}  // namespace

class SettingsDialogTest : public QObject {
    Q_OBJECT

  private slots:
    void init() {
        // A new folder for each test keeps a settings file written by one test from reaching the
        // next. Replacing the pointer deletes the previous folder.
        dir_ = std::make_unique<QTemporaryDir>();
        QVERIFY(dir_->isValid());
        // The folders must exist, because the dialog takes only existing folders and falls back on
        // missing ones.
        for (const char* name : {"start", "plans", "firmware", "scratch", "loggers", "other"}) {
            QVERIFY(QDir(dir_->path()).mkpath(name));
        }
        Settings& settings = CurrentSettings();
        // Resetting to a default Settings first also clears fields that an earlier test changed,
        // such as startDir in the failed-write test.
        settings = Settings{};
        settings.startDir = Path("start");
        settings.channelPlanDir = Path("plans");
        settings.firmwareDir = Path("firmware");
        settings.tempDir = Path("scratch");
        settings.loggersDir = Path("loggers");
        SetPrompts(&prompts_);
        SetErrorDisplay(&display_);
        // The members are reset after their addresses are installed, so the installed pointers
        // stay valid and see the cleared state.
        prompts_ = ScriptedPrompts{};
        display_.Clear();
    }
    void cleanup() {
        SetPrompts(nullptr);
        SetErrorDisplay(nullptr);
    }

    // Pressing OK with nothing edited still writes st.stg into the start folder. The file has
    // eight lines: a rule of 37 '=' first, the port, the firmware folder as VERSION, and [END]
    // last.
    void okWithUnchangedBoxesWritesTheSettingsFile() {
        TPortComunicacio dialog;
        dialog.FormShow();
        dialog.Button1Click();
        // A result of 1 is what an accepted dialog reports, as in the other OK tests.
        QCOMPARE(dialog.result(), 1);
        const QList<QByteArray> lines = FileLines(Path("start") + "/st.stg");
        QCOMPARE(lines.size(), 8);
        QCOMPARE(lines[0], "#" + QByteArray(37, '='));
        QCOMPARE(lines[3], QByteArray("PORT=1"));
        // The file stores paths in the local 8-bit encoding, so the expected line is encoded the
        // same way.
        QCOMPARE(lines[5], "VERSION=" + Path("firmware").toLocal8Bit());
        QCOMPARE(lines[7], QByteArray("[END]"));
    }

    // The loggers folder is kept in the program's own settings file: "st.stg" keeps its lines.
    void theLoggersFolderIsKeptBesideTheSettingsFile() {
        prompts_.folderAnswer = Path("other");
        TPortComunicacio dialog;
        dialog.FormShow();
        QCOMPARE(dialog.Loggers->title(), QString("Logger Files"));
        QCOMPARE(dialog.LoggersDirectory->text(), Path("loggers"));
        dialog.CanviLoggersClick();
        // The chooser opens at the current loggers folder. Its answer is only shown until OK, so
        // the setting is still the old one.
        QCOMPARE(prompts_.folderStarts, std::vector<QString>{Path("loggers")});
        QCOMPARE(CurrentSettings().loggersDir, Path("loggers"));
        dialog.Button1Click();
        QCOMPARE(dialog.result(), 1);
        QCOMPARE(CurrentSettings().loggersDir, Path("other"));
        // st.stg keeps its eight lines after OK. The new loggers folder is read back from
        // korvex12.ini in the start folder instead.
        QCOMPARE(FileLines(Path("start") + "/st.stg").size(), 8);
        Settings read;
        QVERIFY(ReadProgramSettingsFile(Path("start") + "/korvex12.ini", read));
        QCOMPARE(read.loggersDir, Path("other"));
    }

    // A path that does not exist is not taken. The box is reset to the old firmware folder, and
    // the file keeps that folder.
    void okKeepsTheOldDirectoryForAMissingOne() {
        TPortComunicacio dialog;
        dialog.FormShow();
        dialog.Directory2->setText(Path("does/not/exist"));
        dialog.Button1Click();
        QCOMPARE(CurrentSettings().firmwareDir, Path("firmware"));
        QCOMPARE(dialog.Directory2->text(), Path("firmware"));
        QVERIFY(FileLines(Path("start") + "/st.stg")
                    .contains("VERSION=" + Path("firmware").toLocal8Bit()));
    }

    void okTakesAnExistingDirectoryNormalised() {
        TPortComunicacio dialog;
        dialog.FormShow();
        // The path runs through ".." and ends in a slash, resolving to the "other" folder. It is
        // stored in its normalised native form, and the untouched firmware folder stays.
        dialog.Directory1->setText(dir_->path() + "/plans/../other/");
        dialog.Button1Click();
        QCOMPARE(CurrentSettings().channelPlanDir, Path("other"));
        QCOMPARE(CurrentSettings().firmwareDir, Path("firmware"));
    }

    void cancelKeepsEverything() {
        TPortComunicacio dialog;
        dialog.FormShow();
        dialog.Directory3->setText(Path("other"));
        // Button2 cancels with result 2. The edited temp folder is not applied, and no settings
        // file is written.
        dialog.Button2->click();
        QCOMPARE(dialog.result(), 2);
        QCOMPARE(CurrentSettings().tempDir, Path("scratch"));
        QVERIFY(!QFileInfo::exists(Path("start") + "/st.stg"));
    }

    void changeWithAMissingPathResetsTheSettingAtOnce() {
        TPortComunicacio dialog;
        dialog.FormShow();
        dialog.Directory2->setText(Path("gone"));
        // With a missing path in the box, the chooser starts at the start folder. When it is
        // cancelled, the firmware setting and box are reset to the start folder at once, so even a
        // later Cancel keeps that.
        dialog.Button7Click();  // the chooser is cancelled
        QCOMPARE(prompts_.folderStarts.size(), std::size_t{1});
        QCOMPARE(prompts_.folderStarts.front(), Path("start"));
        QCOMPARE(CurrentSettings().firmwareDir, Path("start"));
        QCOMPARE(dialog.Directory2->text(), Path("start"));
        dialog.Button2->click();
        QCOMPARE(CurrentSettings().firmwareDir, Path("start"));
    }

    void changeShowsTheChosenFolderUntilOk() {
        prompts_.folderAnswer = Path("other");
        TPortComunicacio dialog;
        dialog.FormShow();
        // The chooser starts at the current temp folder. Its answer shows in the box, but the
        // setting changes only on OK.
        dialog.Button8Click();
        QCOMPARE(prompts_.folderStarts.size(), std::size_t{1});
        QCOMPARE(prompts_.folderStarts.front(), Path("scratch"));
        QCOMPARE(dialog.Directory3->text(), Path("other"));
        QCOMPARE(CurrentSettings().tempDir, Path("scratch"));
        dialog.Button1Click();
        QCOMPARE(CurrentSettings().tempDir, Path("other"));
    }

    void changeToAVanishedFolderKeepsTheSetting() {
        prompts_.folderAnswer = Path("vanished");
        TPortComunicacio dialog;
        dialog.FormShow();
        // The chooser answers with a folder that does not exist, so the channel plan box keeps its
        // old folder.
        dialog.CanviChannelPlanClick();
        QCOMPARE(dialog.Directory1->text(), Path("plans"));
    }

    void failedWriteTellsTheUserAndKeepsTheSettings() {
        // The start directory is a plain file, so the settings file cannot be created.
        const QString blocker = Path("start") + "/blocker";
        QVERIFY(WriteBytes(blocker, "x"));
        // The start directory now names a plain file, so writing st.stg inside it fails.
        CurrentSettings().startDir = blocker;
        TPortComunicacio dialog;
        dialog.FormShow();
        dialog.Directory1->setText(Path("other"));
        dialog.Button1Click();
        // The failure is shown to the user. The result stays 0, neither accepted nor cancelled,
        // and the channel plan setting is not changed.
        QCOMPARE(display_.shown, std::vector<std::string>{"Error : Unable To Save File (-93)"});
        QCOMPARE(CurrentSettings().channelPlanDir, Path("plans"));
        QCOMPARE(dialog.result(), 0);
    }

    void folderChooserOpensAndDescends() {
        TSelectionFolder chooser;
        chooser.OpenAt(dir_->path());
        QCOMPARE(chooser.CurrentDirectory(), Native(dir_->path()));
        // The match is on the end of the item text, so an item whose text carries more than the
        // bare name still counts. Double-clicking it descends into that folder.
        const QList<QListWidgetItem*> found =
            chooser.Directory->findItems("plans", Qt::MatchEndsWith);
        QCOMPARE(found.size(), 1);
        chooser.DirectoryDblClick(found.front());
        QCOMPARE(chooser.CurrentDirectory(), Path("plans"));
        // Button1 accepts the chooser with result 1.
        chooser.Button1->click();
        QCOMPARE(chooser.result(), 1);
    }

    void folderChooserFallsBackToTheNearestExistingParent() {
        TSelectionFolder chooser;
        // The last two parts of the path do not exist, so the chooser opens at "plans", the
        // nearest existing parent.
        chooser.OpenAt(Path("plans") + "/not/there");
        QCOMPARE(chooser.CurrentDirectory(), Path("plans"));
    }

  private:
    // Reads dir_, so it can only be used after init has created the folder.
    QString Path(const QString& name) const { return Native(dir_->path() + "/" + name); }

    std::unique_ptr<QTemporaryDir> dir_;
    ScriptedPrompts prompts_;
    RecordingDisplay display_;
};

QTEST_MAIN(SettingsDialogTest)
#include "test_settings_dialog.moc"
