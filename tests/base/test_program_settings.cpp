/*
 * Tests the program-wide settings kept beside a workspace: the default loggers folder, recent-file
 * lists, the last folder used by each file kind's dialog, and key files read and written as ini
 * text. Each test gets a new temporary folder, made current, and LoadWorkspaceSettings reads it
 * into CurrentSettings. ScriptedPrompts stand in for dialogs and record what each dialog was asked
 * to show. cleanup moves the current folder out of the temporary one before the next init deletes
 * it.
 */
#include <QtTest>

#include "base/key_file.h"
#include "base/program_settings.h"
#include "base/prompts.h"
#include "base/settings_file.h"
#include "support/file_bytes.h"
#include "support/scripted_prompts.h"

using namespace korvex;
using namespace korvex::test;

class ProgramSettingsTest : public QObject {
    Q_OBJECT

  private slots:
    // A new QTemporaryDir for each test; replacing the pointer deletes the previous test's folder
    // with everything in it.
    void init() {
        dir_ = std::make_unique<QTemporaryDir>();
        QVERIFY(dir_->isValid());
        QVERIFY(QDir::setCurrent(dir_->path()));
        LoadWorkspaceSettings(dir_->path());
    }
    void cleanup() {
        SetPrompts(nullptr);
        // Leaves the temporary folder so that it is not the current folder when the next init
        // deletes it.
        QDir::setCurrent(QDir::tempPath());
    }

    // Loading creates the Loggers folder as well; writing st.stg afterwards still gives exactly
    // its eight lines, with no line added for the loggers folder.
    void loggersFolderDefaultsBesideTheOthersAndStStgKeepsItsLines() {
        const Settings& settings = CurrentSettings();
        QCOMPARE(settings.loggersDir, QDir::toNativeSeparators(dir_->filePath("Loggers")));
        QVERIFY(QFileInfo(settings.loggersDir).isDir());
        QVERIFY(WriteSettingsFile(dir_->filePath("st.stg"), "1", "/a", "/b", "/c"));
        QCOMPARE(ReadCrLfLines(dir_->filePath("st.stg")).size(), 8);
    }

    // Each change is saved at once, so the settings file already has lines before any reload.
    // Clearing CurrentSettings and loading again must bring back the loggers folder, the recent
    // logger with native separators, an empty group list and the csv folder.
    void settingsSurviveARestart() {
        CurrentSettings().loggersDir = dir_->filePath("kept loggers");
        AddRecentFile(FileKind::Logger, dir_->filePath("a.log"));
        AddRecentFile(FileKind::Plan, dir_->filePath("p.c12"));
        RememberFolderOf(FileKind::Csv, dir_->filePath("exports/x.csv"));
        QVERIFY(!ReadCrLfLines(ProgramSettingsPath(CurrentSettings())).isEmpty());

        CurrentSettings() = Settings{};
        LoadWorkspaceSettings(dir_->path());
        QCOMPARE(CurrentSettings().loggersDir, dir_->filePath("kept loggers"));
        QCOMPARE(RecentFiles(FileKind::Logger),
                 QStringList{QDir::toNativeSeparators(dir_->filePath("a.log"))});
        QCOMPARE(RecentFiles(FileKind::Group), QStringList());
        QCOMPARE(LastFolder(FileKind::Csv), QDir::toNativeSeparators(dir_->filePath("exports")));
    }

    // Adding three more files than the cap leaves kMaxRecentFiles entries. Adding g5 again moves
    // it to the front without a second copy, and ForgetRecentFile then removes it.
    void recentFilesAreNewestFirstWithoutRepeatsAndCapped() {
        for (int i = 0; i < kMaxRecentFiles + 3; ++i) {
            AddRecentFile(FileKind::Group, dir_->filePath(QString("g%1.t12").arg(i)));
        }
        AddRecentFile(FileKind::Group, dir_->filePath("g5.t12"));
        const QStringList recent = RecentFiles(FileKind::Group);
        QCOMPARE(recent.size(), kMaxRecentFiles);
        QCOMPARE(recent.front(), QDir::toNativeSeparators(dir_->filePath("g5.t12")));
        QCOMPARE(recent.count(QDir::toNativeSeparators(dir_->filePath("g5.t12"))), 1);
        ForgetRecentFile(FileKind::Group, dir_->filePath("g5.t12"));
        QVERIFY(!RecentFiles(FileKind::Group).contains(dir_->filePath("g5.t12")));
    }

    // The first plan dialog opens at the given /start. After a file is chosen in plans, the second
    // plan dialog starts there, while the logger dialog, whose kind has no folder yet, uses /start
    // again.
    void dialogsStartWhereTheirKindWasLastUsed() {
        ScriptedPrompts prompts;
        SetPrompts(&prompts);
        QVERIFY(QDir().mkpath(dir_->filePath("plans")));
        prompts.openFileAnswer = dir_->filePath("plans/one.c12");
        FileDialogOptions options;
        options.directory = "/start";
        options.kind = FileKind::Plan;
        QVERIFY(ChooseFileToOpen(options));
        QVERIFY(ChooseFileToOpen(options));
        options.kind = FileKind::Logger;
        QVERIFY(ChooseFileToOpen(options));
        QCOMPARE(prompts.openDialogs.at(0).directory, QString("/start"));
        QCOMPARE(prompts.openDialogs.at(1).directory,
                 QDir::toNativeSeparators(dir_->filePath("plans")));
        // Another kind keeps its own folder.
        QCOMPARE(prompts.openDialogs.at(2).directory, QString("/start"));
    }

    // # lines and blank lines are skipped, and spaces around the equals sign are trimmed. A line
    // with no equals sign and an unclosed section header are listed as faulty by their one-based
    // numbers, 4 and 5. levelMin, which follows the bad header, still belongs to limits.
    void keyFileTakesWhatItCanAndNamesTheRest() {
        const QString path = dir_->filePath("some.ini");
        QVERIFY(WriteBytes(path,
                           "# note\r\n[limits]\r\nname = EN 60728-1\r\nno equals here\r\n"
                           "[analog\r\nlevelMin=60\r\n\r\n[digital QAM64]\r\npowerMin=47\r\n"));
        const std::optional<KeyFile> file = ReadKeyFile(path);
        QVERIFY(file);
        QCOMPARE(file->Value("limits", "name").value_or(""), std::string("EN 60728-1"));
        QCOMPARE(file->Value("limits", "levelMin").value_or(""), std::string("60"));
        QCOMPARE(file->Value("digital QAM64", "powerMin").value_or(""), std::string("47"));
        QCOMPARE(file->faultyLines, (std::vector<int>{4, 5}));
        QVERIFY(!ReadKeyFile(dir_->filePath("missing.ini")));
    }

    // A value holding CR LF would add a line of its own, so the write is refused and the file
    // keeps its earlier bytes.
    void keyFileRefusesLineBreaksAndKeepsThePreviousFile() {
        const QString path = dir_->filePath("k.ini");
        QVERIFY(WriteKeyFile(path, {{"S", "a", "1"}}));
        const QByteArray before = ReadBytes(path);
        QVERIFY(!WriteKeyFile(path, {{"S", "a", "1\r\nLOGGERS=/elsewhere"}}));
        QCOMPARE(ReadBytes(path), before);
    }

  private:
    std::unique_ptr<QTemporaryDir> dir_;
};

QTEST_GUILESS_MAIN(ProgramSettingsTest)
#include "test_program_settings.moc"
