/*
 * Exercises the logger view on logger files copied into a temporary folder: its controls, the
 * timed load, the grid and chart, Save and Save As, prints, exports and the close question. init
 * points every work folder into the temporary root, resets the settings, and routes prompts
 * through ScriptedPrompts and error messages through ViewMessages, which notes whether the view
 * was still visible. Open builds the view for a file, installs a modal hook, shows it and fires
 * its timer at once, so each test starts with the file read. Save dialogs answer from
 * prompts_.savePaths in order and record what they were asked.
 */
#include <QGraphicsView>
#include <QGroupBox>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPrintDialog>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <memory>

#include "base/file_utils.h"
#include "base/program_settings.h"
#include "base/prompts.h"
#include "base/show_error.h"
#include "loggers/ui/font_size_dialog.h"
#include "loggers/ui/logger_chart.h"
#include "loggers/ui/logger_choice_dialog.h"
#include "loggers/ui/logger_grid.h"
#include "loggers/ui/logger_view.h"
#include "print_fixture.h"
#include "support/file_bytes.h"
#include "support/scripted_prompts.h"

using namespace korvex;
using namespace korvex::test;

namespace {

const QString kFixtures = QStringLiteral(KORVEX_TEST_FIXTURES);

// Paths compared with what the view shows are given in native separators, so every path built here
// goes through this.
QString Native(const QString& path) {
    return QDir::toNativeSeparators(path);
}

// Each message with whether the view was still open when it came.
class ViewMessages : public ErrorDisplay {
  public:
    void ShowMessage(const std::string&, const std::string& text, MessageIcon) override {
        shown.push_back(text);
        // view is a guarded pointer, so once the view is destroyed it reads as not open.
        viewOpen.push_back(view && view->isVisible());
    }

    QPointer<QWidget> view;
    std::vector<std::string> shown;
    std::vector<bool> viewOpen;
};

QStringList RowTexts(const QTableWidget& grid, int row) {
    QStringList texts;
    for (int column = 0; column < grid.columnCount(); ++column) {
        const QTableWidgetItem* item = grid.item(row, column);
        // Cells never set have no item and count as empty text.
        texts << (item ? item->text() : QString());
    }
    return texts;
}

// A caption as shown, without the mark of its mnemonic.
QString Shown(QString caption) {
    // For example &File becomes File.
    return caption.remove(QLatin1Char('&'));
}

QStringList MenuCaptions(const QMenu& menu) {
    QStringList captions;
    for (const QAction* action : menu.actions()) {
        if (!action->isSeparator()) {
            captions << Shown(action->text());
        }
    }
    return captions;
}

// The type 2 and type 3 fixtures as the loggers of one multiple-logger file.
QByteArray TwoLoggers() {
    QByteArray both = ReadBytes(kFixtures + "/type2.log") + ReadBytes(kFixtures + "/type3.log");
    // Renaming the device line in both parts makes one multiple-logger file holding logger 3 from
    // type2.log and logger 12 from type3.log.
    return both.replace("DEVICE=KORVEX-12", "DEVICE=MULTIPLE LOGGER FILE");
}

}  // namespace

class LoggerViewTest : public QObject {
    Q_OBJECT

  private slots:
    void init() {
        // A fresh temporary root for each test; cleanup resets it last, after the view is gone.
        root_ = std::make_unique<QTemporaryDir>();
        QVERIFY(root_->isValid());
        dirs_.startDir = Native(root_->path());
        dirs_.tempDir = Native(root_->path() + "/temp");
        dirs_.channelPlanDir = Native(root_->path() + "/channel");
        dirs_.firmwareDir = Native(root_->path() + "/version");
        dirs_.loggersDir = Native(root_->path() + "/Loggers");
        // Recent files and last folders are written beside the test's own settings.
        CurrentSettings() = Settings{};
        CurrentSettings().startDir = dirs_.startDir;
        prompts_ = ScriptedPrompts{};
        // Prompts and messages go to this test's scripted objects and are detached in cleanup.
        SetPrompts(&prompts_);
        messages_ = ViewMessages{};
        SetErrorDisplay(&messages_);
    }

    void cleanup() {
        view_.reset();
        SetErrorDisplay(nullptr);
        SetPrompts(nullptr);
        CurrentSettings() = Settings{};
        root_.reset();
    }

    void controlsAndCaptions() {
        view_ = std::make_unique<TKv10Datalogger>(dirs_);
        QCOMPARE(view_->Label1->text(), QString("Logger"));
        QCOMPARE(view_->Label2->text(), QString("Location"));
        QCOMPARE(view_->Imprimir->text(), QString("Print"));
        QVERIFY(view_->LoggerNumber->isReadOnly());
        QVERIFY(!view_->Location->isReadOnly());
        QCOMPARE(view_->Location->maxLength(), 69);
        QStringList captions;
        for (const QLabel* label : view_->DadesGroup->findChildren<QLabel*>()) {
            captions << label->text();
            // Each data box is reached through its label's buddy and must be a read-only line
            // edit.
            QVERIFY(qobject_cast<QLineEdit*>(label->buddy())->isReadOnly());
        }
        QCOMPARE(captions, QStringList({"Time", "Date", "Audio Frequency", "Audio Carrier",
                                        "Channel Plan", "Channel Number", "Units", "Threshold"}));
        QCOMPARE(view_->File1->title(), QString("&File"));
        QCOMPARE(MenuCaptions(*view_->File1),
                 QStringList({"Save", "Save As..", "Font Size", "Print", "Print Setup",
                              "Export CSV...", "Export PDF...", "Export Chart...", "Exit"}));
        QCOMPARE(view_->Pages->tabText(1), QString("Chart"));
        QCOMPARE(view_->Save1->shortcut(), QKeySequence("Ctrl+S"));
        QCOMPARE(view_->SaveAs1->shortcut(), QKeySequence("Ctrl+Shift+S"));
        QCOMPARE(view_->Print1->shortcut(), QKeySequence("Ctrl+P"));
        QVERIFY(view_->Exit1->shortcuts().contains(QKeySequence("Ctrl+W")));
        QVERIFY(view_->Exit1->shortcuts().contains(QKeySequence("Ctrl+Q")));
    }

    void gridLayout() {
        view_ = std::make_unique<TKv10Datalogger>(dirs_);
        const QTableWidget& grid = *view_->LoggerKv10;
        QStringList headings;
        for (int column = 0; column < grid.columnCount(); ++column) {
            headings << grid.horizontalHeaderItem(column)->text();
            QCOMPARE(grid.columnWidth(column), 48);
        }
        QCOMPARE(headings, QStringList({"Name", "Freq", "Bw", "Offset", "Mod", "System", "S.R.",
                                        "Level", "V/A", "C/N", "Ch.Pwr", "MER", "BER"}));
        // The grid has its 149 rows before any file is read.
        QCOMPARE(grid.rowCount(), 149);
        QCOMPARE(grid.rowHeight(0), 18);
        QCOMPARE(grid.editTriggers(), QAbstractItemView::NoEditTriggers);
    }

    // The file is read once, a quarter of a second after the window is on screen.
    void loadWaitsForTheTimerAfterShowing() {
        view_ = std::make_unique<TKv10Datalogger>(dirs_);
        view_->SetLoggerFile(Copy("type2.log"));
        view_->show();
        // Showing arms a single-shot 250 ms timer; the file is read only when it fires, so the
        // Logger box is still empty here.
        QVERIFY(view_->Timer1->isActive());
        QVERIFY(view_->Timer1->isSingleShot());
        QCOMPARE(view_->Timer1->interval(), 250);
        QVERIFY(view_->LoggerNumber->text().isEmpty());
        // Calling the slot by hand stands in for the timer firing, and it stops the timer.
        view_->Timer1Timer();
        QVERIFY(!view_->Timer1->isActive());
        QCOMPARE(view_->LoggerNumber->text(), QString("3"));
    }

    void withoutAFileNothingIsLoaded() {
        view_ = std::make_unique<TKv10Datalogger>(dirs_);
        view_->SetLoggerFile(Copy("type2.log"));
        // SetLoggerFile with no path forgets the file set before, so showing arms no timer.
        view_->SetLoggerFile();
        view_->show();
        QVERIFY(!view_->Timer1->isActive());
        view_->Timer1Timer();
        QVERIFY(view_->LoggerNumber->text().isEmpty());
        // Without a file the view stays open and reads nothing.
        QVERIFY(view_->isVisible());
    }

    void typeTwoLoggerFillsBoxesAndItsColumns() {
        const QString path = Copy("type2.log");
        Open(path);
        // The window title is the file's path.
        QCOMPARE(view_->windowTitle(), path);
        QCOMPARE(view_->LoggerType(), 2);
        QCOMPARE(view_->LoggerNumber->text(), QString("3"));
        QCOMPARE(view_->Location->text(), QString());
        QCOMPARE(view_->Time->text(), QString("09:41:07"));
        QCOMPARE(view_->Date->text(), QString("03/11/2026"));
        QCOMPARE(view_->AudioFrequency->text(), QString("5.50"));
        QCOMPARE(view_->AudioCarrier->text(), QString("FM"));
        QCOMPARE(view_->ChannelPlanName->text(), QString("EURO"));
        QCOMPARE(view_->ChannelPlanNumber->text(), QString("3"));
        QCOMPARE(view_->Units->text(), QString("dBuV"));
        QCOMPARE(view_->Threshold->text(), QString("45"));
        const QTableWidget& grid = *view_->LoggerKv10;
        // Row 0 fills Level, V/A and C/N, row 2 fills Ch.Pwr and MER, and the Mod, System and S.R.
        // columns stay empty for a type 2 logger.
        QCOMPARE(RowTexts(grid, 0), QStringList({"E05", "175.25", "7.00", "0.00", "", "", "", "<45",
                                                 "12", "45", "", "", ""}));
        QCOMPARE(RowTexts(grid, 2), QStringList({"S10", "168.00", "8.00", "0.00", "", "", "", "",
                                                 "", "", "59", "35", ""}));
        // Rows past the file's data are blank.
        QCOMPARE(RowTexts(grid, 3), QStringList(13, QString()));
        QVERIFY(view_->ChartPage->findChild<QGraphicsView*>() != nullptr);
    }

    void modulationOfARowWithoutChannelPowerIsGrey() {
        Open(Copy("type3.log"));
        const QTableWidget& grid = *view_->LoggerKv10;
        QCOMPARE(RowTexts(grid, 0).mid(4, 3), QStringList({"QAM64", "DVB-C", "6900"}));
        // Columns 4 to 6 of row 0, Mod, System and S.R., are grey; every other cell of rows 0 and
        // 1 is black.
        const QColor grey(128, 128, 128);
        const QColor black(Qt::black);
        for (int column = 0; column < 13; ++column) {
            const bool modulation = column >= 4 && column <= 6;
            QCOMPARE(LoggerCellTextColour(grid.model()->index(0, column)),
                     modulation ? grey : black);
            QCOMPARE(LoggerCellTextColour(grid.model()->index(1, column)), black);
        }
    }

    void showsNoMoreRowsThanTheChannelNumber() {
        Open(Copy("eight_rows.log"));
        const QTableWidget& grid = *view_->LoggerKv10;
        // Rows 0 to 4 are filled and row 5 stays blank.
        QCOMPARE(RowTexts(grid, 4).first(), QString("S15"));
        QCOMPARE(RowTexts(grid, 5), QStringList(13, QString()));
    }

    void unreadableFileClosesTheView_data() {
        QTest::addColumn<QByteArray>("from");
        QTest::addColumn<QByteArray>("to");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("closedFirst");
        // from and to swap bytes of the copied file; an empty from means no file is made at all.
        QTest::newRow("missing") << QByteArray() << QByteArray()
                                 << "Error : Unable To Open File (-65)" << false;
        // Swapping commas for semicolons in the title line leaves no column titles to find.
        QTest::newRow("no column titles")
            << QByteArray("NUMBER,CHANNEL,FREQUENCY") << QByteArray("NUMBER;CHANNEL;FREQUENCY")
            << "Error : Unable To Open File (-65)" << false;
        // The same swap, in a file made of two loggers.
        QTest::newRow("multiple loggers, none with column titles")
            << QByteArray("NUMBER,CHANNEL,FREQUENCY") << QByteArray("NUMBER;CHANNEL;FREQUENCY")
            << "Error : Unable To Open File (-65)" << false;
    }

    void unreadableFileClosesTheView() {
        QFETCH(QByteArray, from);
        QFETCH(QByteArray, to);
        QFETCH(QString, message);
        QFETCH(bool, closedFirst);
        QString path = Native(root_->path() + "/absent.log");
        if (!from.isEmpty()) {
            path = Copy("type2.log");
            QByteArray bytes = ReadBytes(path);
            // The data tag picks the two-logger file for the multiple row.
            if (QString(QTest::currentDataTag()).startsWith("multiple")) {
                bytes = TwoLoggers();
            }
            QVERIFY(WriteBytes(path, bytes.replace(from, to)));
        }
        Open(path);
        // The view closes itself after the error.
        QVERIFY(!view_->isVisible());
        QCOMPARE(messages_.shown, std::vector<std::string>{message.toStdString()});
        // closedFirst is false in every row, so each message must come while the view is still
        // visible.
        QCOMPARE(messages_.viewOpen, std::vector<bool>{!closedFirst});
    }

    void saveRewritesOnlyTheLocationLine() {
        const QString path = Copy("type2.log");
        const QByteArray before = ReadBytes(path);
        Open(path);
        view_->Location->setText("Roof A");
        view_->Save1Click();
        // Only the LOCATION line changes; every other byte, CRLF included, is kept.
        QCOMPARE(ReadBytes(path),
                 QByteArray(before).replace("LOCATION=\r\n", "LOCATION=Roof A\r\n"));
        QVERIFY(messages_.shown.empty());
    }

    // Save As keeps the original and goes on with the file it wrote: its title, and the next
    // Save.
    void saveAsGoesOnWithTheFileSaved() {
        const QString path = Copy("type2.log");
        const QByteArray before = ReadBytes(path);
        const QString copy = Native(root_->path() + "/roof.log");
        prompts_.savePaths = {copy};
        Open(path);
        view_->Location->setText("Roof A");
        view_->SaveAs1Click();
        // The original keeps its bytes and the copy gets the typed location.
        QCOMPARE(ReadBytes(path), before);
        QCOMPARE(ReadBytes(copy),
                 QByteArray(before).replace("LOCATION=\r\n", "LOCATION=Roof A\r\n"));
        // Title, path, status line and the head of the recent-files list all follow the copy.
        QCOMPARE(view_->windowTitle(), WindowTitle(0, copy));
        QCOMPARE(view_->LoggerPath(), copy);
        QCOMPARE(view_->Missatge->text(), "Saved to " + copy);
        QCOMPARE(RecentFiles(FileKind::Logger).value(0), copy);
        const FileDialogOptions& asked = prompts_.saveDialogs.at(0);
        QCOMPARE(asked.title, QString("Save a Logger File"));
        QCOMPARE(asked.filter, QString("Data Files (*.log)"));
        QCOMPARE(asked.defaultSuffix, QString("log"));
        // The dialog starts from the current file's path.
        QCOMPARE(asked.fileName, path);

        view_->Location->setText("Roof B");
        view_->Save1Click();
        // The next Save goes to the copy without asking again, so one save dialog in all.
        QVERIFY(ReadBytes(copy).contains("\r\nLOCATION=Roof B\r\n"));
        QCOMPARE(ReadBytes(path), before);
        QCOMPARE(prompts_.saveDialogs.size(), std::size_t{1});
    }

    // A received logger still in a temporary folder, where the next receive writes over it, is
    // kept where the technician chooses; the loggers folder and a name of its own are proposed.
    void saveOfAFreshReceiveAsksWhereToKeepIt_data() {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("proposed");
        QTest::newRow("receive folder") << "temp"
                                        << "Roof A, block 2"
                                        << "logger-03-2026-11-03-roof-a-block-2.log";
        QTest::newRow("group folder") << "Temp"
                                      << ""
                                      << "logger-03-2026-11-03.log";
    }
    void saveOfAFreshReceiveAsksWhereToKeepIt() {
        QFETCH(QString, folder);
        QFETCH(QString, location);
        QFETCH(QString, proposed);
        // tempDir names Temp, while the first row puts the file in temp; both rows must still be
        // asked where to keep it.
        dirs_.tempDir = Native(root_->path() + "/Temp");
        QVERIFY(QDir(root_->path()).mkpath(folder));
        const QString received = Native(root_->path() + "/" + folder + "/temp03.log");
        QVERIFY(QFile::copy(kFixtures + "/type2.log", received));
        const QByteArray before = ReadBytes(received);
        // Proposed name worked through: logger-, the number 03, the date 03/11/2026 as 2026-11-03,
        // then Roof A, block 2 as roof-a-block-2; with no location the name ends at the date.
        const QString kept = JoinPath(dirs_.loggersDir, proposed);
        // The first save dialog answers empty, as a cancel, and the second gives the proposed
        // path.
        prompts_.savePaths = {QString(), kept};
        Open(received);
        // A file opened from a receive folder is not added to the recent files.
        QVERIFY(RecentFiles(FileKind::Logger).isEmpty());
        view_->Location->setText(location);

        view_->Save1Click();  // the technician cancels the question where
        // A cancelled question leaves the view on the received file.
        QCOMPARE(view_->LoggerPath(), received);
        view_->Save1Click();

        QCOMPARE(prompts_.saveDialogs.size(), std::size_t{2});
        QCOMPARE(prompts_.saveDialogs.at(1).fileName, kept);
        // The received file is never written; the location goes only into the kept copy.
        QCOMPARE(ReadBytes(received), before);
        QCOMPARE(ReadBytes(kept), QByteArray(before).replace(
                                      "LOCATION=\r\n", "LOCATION=" + location.toLatin1() + "\r\n"));
        QCOMPARE(view_->LoggerPath(), kept);
        QCOMPARE(RecentFiles(FileKind::Logger).value(0), kept);
    }

    void saveAsToTheLoggerFileSavesIt() {
        const QString path = Copy("type2.log");
        prompts_.savePaths = {path};
        Open(path);
        view_->Location->setText("Roof A");
        view_->SaveAs1Click();
        QVERIFY(ReadBytes(path).contains("\r\nLOCATION=Roof A\r\n"));
        // Save As onto the open file saves it in place and keeps the title.
        QCOMPARE(view_->windowTitle(), path);
    }

    // Where case tells files apart, a name that differs only in case is another file.
    void saveAsToANameDifferingInCaseMakesACopy() {
        const QString path = Copy("type2.log");
        const QString other = Native(root_->path() + "/TYPE2.log");
        // If the upper-case name already finds the copied file, the file system ignores case and
        // the test cannot tell the two apart.
        if (QFile::exists(other)) {
            QSKIP("the file system ignores case");
        }
        prompts_.savePaths = {other};
        Open(path);
        view_->Location->setText("Roof A");
        view_->SaveAs1Click();
        QVERIFY(ReadBytes(other).contains("\r\nLOCATION=Roof A\r\n"));
        QVERIFY(ReadBytes(path).contains("\r\nLOCATION=\r\n"));
    }

    void cancelledSaveAsWritesNothing() {
        const QString path = Copy("type2.log");
        Open(path);
        view_->SaveAs1Click();
        // With no save path queued the dialog is cancelled: nothing lands in the temp folder and
        // the title stays.
        QCOMPARE(QDir(root_->path() + "/temp").entryList(QDir::Files), QStringList());
        QCOMPARE(view_->windowTitle(), path);
    }

    // The location the technician typed did not reach a file: they are told so.
    void failedSaveIsReported_data() {
        QTest::addColumn<bool>("saveAs");
        QTest::newRow("Save, logger file gone") << false;
        QTest::newRow("Save As, folder missing") << true;
    }

    void failedSaveIsReported() {
        QFETCH(bool, saveAs);
        const QString path = Copy("type2.log");
        // A path in a folder that does not exist, used only by the Save As row.
        prompts_.savePaths = {Native(root_->path() + "/missing/roof.log")};
        Open(path);
        if (saveAs) {
            view_->SaveAs1Click();
        } else {
            // Deleting the open file makes a plain Save fail.
            QVERIFY(QFile::remove(path));
            view_->Save1Click();
        }
        QCOMPARE(messages_.shown, std::vector<std::string>{"Error : Unable To Save File (-93)"});
        // After either failure the title stays on the original file.
        QCOMPARE(view_->windowTitle(), path);
    }

    void exitClosesTheView() {
        Open(Copy("type2.log"));
        view_->Exit1Click();
        QVERIFY(!view_->isVisible());
    }

    // The print job carries the number in the Logger box; one that is not a whole number
    // (a hand-made file) prints as logger 0.
    void printTitlesTheJobWithTheLoggerNumber_data() {
        QTest::addColumn<QByteArray>("number");
        QTest::addColumn<bool>("button");
        QTest::addColumn<QString>("title");
        QTest::newRow("menu") << QByteArray("3") << false << "DATALOGGER 3";
        QTest::newRow("button") << QByteArray("3") << true << "DATALOGGER 3";
        // 3b is not a whole number, so the job is titled DATALOGGER 0.
        QTest::newRow("not a whole number") << QByteArray("3b") << false << "DATALOGGER 0";
    }

    void printTitlesTheJobWithTheLoggerNumber() {
        QFETCH(QByteArray, number);
        QFETCH(bool, button);
        QFETCH(QString, title);
        // Print jobs of this test land as PDFs named after their titles.
        const PrintWorkspace print;
        const QString path = Copy("type2.log");
        QVERIFY(WriteBytes(path,
                           ReadBytes(path).replace("LOGGER NUMBER=3", "LOGGER NUMBER=" + number)));
        Open(path);
        // The button and the menu entry must print the same way.
        button ? view_->Imprimir->click() : view_->Print1->trigger();
        QCOMPARE(PdfInfoField(print.PrintedPdf(title), "Title"), title);
        QVERIFY(PdfPageTexts(print.PrintedPdf(title)).join("").contains("175.25"));
    }

    void fontSizeAndPrintSetupOpenTheirDialogs() {
        Open(Copy("type2.log"));
        QStringList shown;
        // Records the class of each dialog opened and answers 0 without showing it.
        view_->SetShowModally([&](QDialog& dialog) {
            shown << dialog.metaObject()->className();
            return 0;
        });
        view_->FontSize1->trigger();
        view_->PrintSetup1->trigger();
        QCOMPARE(shown, QStringList({TFontSize::staticMetaObject.className(),
                                     QPrintDialog::staticMetaObject.className()}));
    }

    void csvExportWritesTheTable() {
        Open(Copy("type2.log"));
        const QString csv = Native(root_->path() + "/roof.csv");
        prompts_.savePaths = {csv};
        view_->ExportCsv1->trigger();
        QVERIFY(messages_.shown.empty());
        QCOMPARE(view_->Missatge->text(), "Exported to " + csv);
        // The first line holds the headings and the second the first grid row.
        const QList<QByteArray> lines = ReadBytes(csv).split('\n');
        QVERIFY(lines.size() > 3);
        QVERIFY(lines[0].contains("LOCATION"));
        QVERIFY(lines[1].contains("E05"));
        const FileDialogOptions& asked = prompts_.saveDialogs.at(0);
        QCOMPARE(asked.filter, QString("CSV files (*.csv)"));
        QCOMPARE(asked.defaultSuffix, QString("csv"));
    }

    void pdfExportWritesTheReport() {
        const PrintWorkspace print;
        Open(Copy("type2.log"));
        const QString pdf = Native(root_->path() + "/roof.pdf");
        prompts_.savePaths = {pdf};
        view_->ExportPdf1->trigger();
        QVERIFY(messages_.shown.empty());
        // The PDF carries the file's header lines as text.
        const QString text = PdfPageTexts(pdf).join("");
        QVERIFY(text.contains("LOGGER NUMBER=3"));
        QVERIFY(text.contains("DATE=03/11/2026"));
        QCOMPARE(prompts_.saveDialogs.at(0).filter, QString("PDF files (*.pdf)"));
    }

    void failedExportsAreReported_data() {
        QTest::addColumn<QString>("entry");
        QTest::newRow("CSV") << "Export CSV...";
        QTest::newRow("PDF") << "Export PDF...";
        QTest::newRow("chart") << "Export Chart...";
    }

    void failedExportsAreReported() {
        QFETCH(QString, entry);
        const PrintWorkspace print;
        Open(Copy("type2.log"));
        // A path in a missing folder makes whichever export runs fail when it writes.
        prompts_.savePaths = {Native(root_->path() + "/missing/export")};
        for (QAction* action : view_->File1->actions()) {
            // The action is found by its shown caption, as MenuCaptions reads it.
            if (Shown(action->text()) == entry) {
                action->trigger();
            }
        }
        QCOMPARE(messages_.shown, std::vector<std::string>{"Error : Unable To Save File (-93)"});
    }

    // Closing with a location typed and not saved asks first; Cancel keeps the view open.
    void closingWithAnUnsavedLocationAsks_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("closed");
        QTest::addColumn<QByteArray>("location");  // in the file afterwards
        // With nothing typed there is no question, so the queued Cancel is never used and the view
        // closes.
        QTest::newRow("nothing typed")
            << QString() << int(Answer::Cancel) << true << QByteArray("LOCATION=\r\n");
        QTest::newRow("save") << "Roof A" << int(Answer::Yes) << true
                              << QByteArray("LOCATION=Roof A\r\n");
        QTest::newRow("discard") << "Roof A" << int(Answer::No) << true
                                 << QByteArray("LOCATION=\r\n");
        // Cancel keeps the view open and the file unchanged.
        QTest::newRow("cancel") << "Roof A" << int(Answer::Cancel) << false
                                << QByteArray("LOCATION=\r\n");
    }
    void closingWithAnUnsavedLocationAsks() {
        QFETCH(QString, typed);
        QFETCH(int, answer);
        QFETCH(bool, closed);
        QFETCH(QByteArray, location);
        const QString path = Copy("type2.log");
        Open(path);
        view_->Location->setText(typed);
        prompts_.answers = {static_cast<Answer>(answer)};
        view_->Exit1Click();
        // A question is asked only when something was typed.
        QCOMPARE(prompts_.questions.size(), std::size_t{typed.isEmpty() ? 0U : 1U});
        QCOMPARE(view_->isVisible(), !closed);
        QVERIFY(ReadBytes(path).contains("\r\n" + location));
    }

    // Escape closes the view the same way.
    void escapeAsksToo() {
        Open(Copy("type2.log"));
        view_->Location->setText("Roof A");
        // Escape asks the same question as Exit, and the view stays open after it.
        QTest::keyClick(view_.get(), Qt::Key_Escape);
        QCOMPARE(prompts_.questions.size(), std::size_t{1});
        QVERIFY(view_->isVisible());
    }

    // The print and the exports show what the view shows: the typed location, not saved yet.
    void printAndExportsCarryTheTypedLocation() {
        const PrintWorkspace print;
        const QString path = Copy("type2.log");
        const QByteArray before = ReadBytes(path);
        const QString csv = Native(root_->path() + "/roof.csv");
        prompts_.savePaths = {csv};
        Open(path);
        view_->Location->setText("Roof A");
        view_->ExportCsv1Click();
        view_->Print1Click();
        // The first CSV data row starts with the logger number and the typed location.
        QVERIFY(ReadBytes(csv).split('\n').at(1).startsWith("3,Roof A,"));
        QVERIFY(
            PdfPageTexts(print.PrintedPdf("DATALOGGER 3")).join("").contains("LOCATION=Roof A"));
        // Printing from the view reports one logger.
        QCOMPARE(view_->Missatge->text(), QString("1 logger printed"));
        // Neither the print nor the export saved the typed location into the file.
        QCOMPARE(ReadBytes(path), before);
        // No .tmp file is left in the temp folder.
        QCOMPARE(QDir(root_->path() + "/temp").entryList({"*.tmp"}, QDir::Files), QStringList());
    }

    // A multiple-logger file lists its loggers; the one chosen is shown, saved, printed and
    // exported on its own.
    void multipleLoggerFileShowsTheLoggerChosen() {
        const PrintWorkspace print;
        const QString path = Native(root_->path() + "/loggers.log");
        QVERIFY(WriteBytes(path, TwoLoggers()));
        const QString csv = Native(root_->path() + "/mast.csv");
        prompts_.savePaths = {csv};
        QStringList listed;
        // The hook reads every row of the choice list, then picks row 1, the second logger.
        Open(path, [&listed](QDialog& dialog) {
            auto* choice = qobject_cast<LoggerChoiceDialog*>(&dialog);
            if (choice == nullptr) {
                // Any other dialog is refused.
                return int(QDialog::Rejected);
            }
            for (int row = 0; row < choice->Loggers->rowCount(); ++row) {
                QStringList cells;
                for (int column = 0; column < choice->Loggers->columnCount(); ++column) {
                    cells << choice->Loggers->item(row, column)->text();
                }
                listed << cells.join("|");
            }
            choice->Loggers->setCurrentCell(1, 0);
            return int(QDialog::Accepted);
        });
        // One row per logger in file order; logger 12's row carries its location, Mast 2.
        QCOMPARE(listed,
                 QStringList({"3|03/11/2026|09:41:07||3", "12|03/11/2026|09:41:07|Mast 2|3"}));
        QCOMPARE(view_->LoggerNumber->text(), QString("12"));
        QCOMPARE(view_->LoggerType(), 3);
        QCOMPARE(RowTexts(*view_->LoggerKv10, 1).mid(0, 5),
                 QStringList({"C21", "474.00", "8.00", "0.00", "QAM64"}));

        view_->Location->setText("Roof C");
        view_->Save1Click();
        view_->ExportCsv1Click();
        view_->Print1Click();

        // Save rewrites only the chosen logger's LOCATION line inside the shared file.
        QCOMPARE(ReadBytes(path),
                 TwoLoggers().replace("LOCATION=Mast 2\r\n", "LOCATION=Roof C\r\n"));
        const QByteArrayList rows = ReadBytes(csv).split('\n');
        // Three rows are written, matching the three rows the chosen logger fills.
        QCOMPARE(rows.size(), 5);  // titles, 3 rows, the end of the last line
        QVERIFY(rows.at(1).startsWith("12,Roof C,"));
        const QString printed = PdfPageTexts(print.PrintedPdf("DATALOGGER 12")).join("");
        QVERIFY(printed.contains("LOCATION=Roof C"));
        // The print holds the chosen logger only.
        QVERIFY(!printed.contains("LOGGER NUMBER=3"));
        QVERIFY(messages_.shown.empty());
    }

    // Save As of a logger of a multiple-logger file writes that logger into a file of its own.
    void saveAsOfALoggerOfAMultipleLoggerFile() {
        const QString path = Native(root_->path() + "/loggers.log");
        QVERIFY(WriteBytes(path, TwoLoggers()));
        const QString proposed = JoinPath(dirs_.loggersDir, "logger-03-2026-11-03-hall.log");
        prompts_.savePaths = {proposed};
        // Accepting without picking a row opens the first logger, number 3.
        Open(path, [](QDialog&) { return int(QDialog::Accepted); });
        view_->Location->setText("Hall");
        view_->SaveAs1Click();
        QCOMPARE(prompts_.saveDialogs.at(0).fileName, proposed);
        // The logger's own file gets a single-logger device line and the typed location, while the
        // shared file stays as it was.
        QCOMPARE(ReadBytes(proposed), ReadBytes(kFixtures + "/type2.log")
                                          .replace("DEVICE=KORVEX-12", "DEVICE=KORVEX-10 SE")
                                          .replace("LOCATION=\r\n", "LOCATION=Hall\r\n"));
        QCOMPARE(ReadBytes(path), TwoLoggers());
        QCOMPARE(view_->LoggerPath(), proposed);
    }

    void cancelledChoiceClosesTheView() {
        const QString path = Native(root_->path() + "/loggers.log");
        QVERIFY(WriteBytes(path, TwoLoggers()));
        Open(path, [](QDialog&) { return int(QDialog::Rejected); });
        // Refusing the choice closes the view without a message.
        QVERIFY(!view_->isVisible());
        QVERIFY(messages_.shown.empty());
    }

    void chartExportWritesAPicture() {
        Open(Copy("type3.log"));
        const QString png = Native(root_->path() + "/chart.png");
        prompts_.savePaths = {png};
        view_->ExportChart1Click();
        QVERIFY(messages_.shown.empty());
        // The picture has the fixed size kChartPictureSize.
        QCOMPARE(QImage(png).size(), kChartPictureSize);
        const FileDialogOptions& asked = prompts_.saveDialogs.at(0);
        QCOMPARE(asked.filter, QString("PNG pictures (*.png)"));
        // The proposed name is the logger file's base name with .png, in the start folder.
        QCOMPARE(asked.fileName, QString("type3.png"));
        QCOMPARE(asked.directory, dirs_.startDir);
    }

  private:
    // A fixture copied into the test's folder, so saving cannot change it.
    QString Copy(const char* fixture) {
        const QString path = Native(root_->path() + "/" + fixture);
        if (!QFile::copy(kFixtures + "/" + fixture, path)) {
            // An empty path when the copy fails.
            return {};
        }
        // Owner read and write, so a read-only fixture still gives a copy that can be saved.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        return path;
    }

    // The view as the user sees it once the file is loaded; `show` answers its dialogs.
    void Open(
        const QString& path, ShowModally show = [](QDialog&) { return 0; }) {
        view_ = std::make_unique<TKv10Datalogger>(dirs_);
        // messages_ watches this view, so each message records whether it was still visible.
        messages_.view = view_.get();
        view_->SetLoggerFile(path);
        // The hook is set before showing, so dialogs raised by the load, such as the logger
        // choice, go through it.
        view_->SetShowModally(std::move(show));
        view_->show();
        // Runs the load at once instead of waiting 250 ms for the timer.
        view_->Timer1Timer();
    }

    std::unique_ptr<QTemporaryDir> root_;
    WorkDirectories dirs_;
    ScriptedPrompts prompts_;
    ViewMessages messages_;
    std::unique_ptr<TKv10Datalogger> view_;
};

QTEST_MAIN(LoggerViewTest)
#include "test_logger_view.moc"
