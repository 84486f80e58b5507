/*
 * Drives the logger index window against a simulated instrument through whole round trips:
 * receiving the index, receiving one logger into the view, receiving all loggers into one file or
 * into their own files, and printing the marked loggers. init installs the seams with a virtual
 * clock and a recording display, builds a print workspace and a cabled instrument, and gives the
 * window RunChild as its modal hook. Tests steer outcomes through shared state: shown_ collects
 * what was shown, cancelTransfer_ picks the transfer that gets Cancel, and viewSays_ is the status
 * line the recorded view ends with.
 */
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QtTest>
#include <memory>
#include <optional>

#include "base/clock.h"
#include "base/event_pump.h"
#include "base/file_utils.h"
#include "link/instrument.h"
#include "loggers/ui/logger_index_grid.h"
#include "loggers/ui/logger_index_window.h"
#include "loggers/ui/logger_view.h"
#include "print_fixture.h"
#include "simulator/simulator_state.h"
#include "support/cabled_instrument.h"
#include "support/file_bytes.h"
#include "support/installed_seams.h"
#include "support/recording_display.h"
#include "support/transfer_window_run.h"
#include "transfer/transfer_kind.h"
#include "transfer/ui/transmit_window.h"

using namespace korvex;
using namespace korvex::test;

namespace {

// The demo slots without a logger.
const QList<int> kEmptySlots{6, 19, 33, 47, 54};

// What the window showed modally: "transfer <kind> <file name>" or "view".
using Shown = QStringList;

}  // namespace

// The index window against the simulated instrument with its 55 demo slots: the transfer
// windows run without a modal loop and the logger view is only recorded.
class LoggerIndexRoundTripTest : public QObject {
    Q_OBJECT

  private slots:
    void init() {
        // The seams go in before the workspace, instrument and window are built, and cleanup takes
        // them down in the reverse order.
        seams_.emplace(clock_, display_, DeclineRestart);
        workspace_ = std::make_unique<PrintWorkspace>();
        dirs_ = workspace_->dirs;
        // The loggers folder sits under the start folder of the workspace, where
        // receiveAllIntoOneFile lists the files it gets.
        dirs_.loggersDir = dirs_.startDir + "/Loggers";
        rig_ = std::make_unique<CabledInstrument>();
        // Checks that the HID side finds the simulated device before the window is made; every
        // test below relies on it.
        QVERIFY(rig_->instrument.Hid().FindDevice());
        shown_.clear();
        viewSays_.clear();
        // shown_ never has a size of -1, so no transfer is cancelled unless a test sets a count.
        cancelTransfer_ = -1;
        window_ = std::make_unique<TResumLogger>(rig_->instrument, dirs_);
        // Every modal dialog goes through RunChild instead of a real modal loop, which is what
        // lets shown_ record transfers and the view.
        window_->SetShowModally([this](QDialog& dialog) { return RunChild(dialog); });
        window_->FormShow();
    }

    void cleanup() {
        // The window goes before the instrument it was given, and the seams go last.
        window_.reset();
        rig_.reset();
        seams_.reset();
    }

    void receiveIndexFillsTheRowsFromTheSlots() {
        // Clicking the button rather than calling the slot also checks its wiring; the index
        // receive shows one transfer window, kind 38, writing logger.tlg.
        window_->ReceiveIndex->click();
        QCOMPARE(shown_, Shown{"transfer 38 logger.tlg"});
        QCOMPARE(display_.shown, std::vector<std::string>{});
        // 50 is the 55 demo slots minus the 5 in kEmptySlots; each stored logger starts marked for
        // printing, so the print count matches.
        QCOMPARE(window_->LoggerCount(), 50);
        QCOMPARE(window_->PrintCount(), 50);
        const LoggerIndexGrid& grid = *window_->Graella;
        for (int logger = 0; logger < 55; ++logger) {
            // Row 0 holds titles, so slot n sits on row n + 1; column 5 is the print mark, Y for a
            // stored logger and N for an empty slot.
            QCOMPARE(grid.Cell(5, logger + 1), QString(kEmptySlots.contains(logger) ? "N" : "Y"));
        }
        // The first demo logger: 07:00:00 on 1 October 2026, FM, dBuV.
        QCOMPARE(grid.Cell(1, 1), QString("07:00:00"));
        QCOMPARE(grid.Cell(2, 1), QString("01/10/2026"));
        QCOMPARE(grid.Cell(3, 1), QString("FM"));
        QCOMPARE(grid.Cell(4, 1), QString("dBuV"));
        // Row 7 is slot 6, the first empty slot, which shows --- in place of a time.
        QCOMPARE(grid.Cell(1, 7), QString("---"));
        QCOMPARE(window_->Missatge->text(), QString("Logger index received: 50 loggers stored"));
        QVERIFY(window_->Label2->isHidden());
        QCOMPARE(ButtonStates(), QList<bool>({true, true, true, true, true, true}));
        // No override cursor is left behind once the receive ends.
        QVERIFY(QApplication::overrideCursor() == nullptr);
    }

    // An index without a logger offers Receive All, but nothing to print.
    void indexWithoutLoggers() {
        // Clearing every slot's stored flag in the simulator makes the next index list no logger
        // at all.
        for (LoggerSlot& slot : rig_->port.Device().State().loggers) {
            slot.stored = false;
        }
        window_->ReceiveIndexClick();
        QCOMPARE(window_->LoggerCount(), 0);
        // Receive All stays enabled, but PrintLoggers and TipusFitxer are off when no logger is
        // stored.
        QCOMPARE(ButtonStates(), QList<bool>({true, true, false, false, true, true}));
    }

    void cancelledIndexReceive() {
        // A first successful receive loads an index, so the checks below show that a cancelled
        // receive drops to the no-index buttons even with an index already shown.
        window_->ReceiveIndexClick();
        // shown_ is cleared just below, so 1 cancels the first transfer window of the second
        // receive.
        cancelTransfer_ = 1;
        shown_.clear();
        window_->ReceiveIndexClick();
        // Cancel surfaces as this User Break message on the display, its doubled space included.
        QCOMPARE(display_.shown, std::vector<std::string>{"User  Break (-98)"});
        QCOMPARE(ButtonStates(), QList<bool>({true, false, false, false, true, true}));
        QVERIFY(QApplication::overrideCursor() == nullptr);
    }

    void doubleClickReceivesTheLoggerIntoTheView() {
        window_->ReceiveIndexClick();
        shown_.clear();
        // Column 2 of row 8 is the date of slot 7; a double-click off the print column receives
        // that logger.
        window_->Graella->SetCurrentCell(2, 8);
        window_->GraellaClick();
        // A single logger is received with transfer kind 39 into temp07.log, named after the
        // two-digit slot, and then opened in the view.
        QCOMPARE(shown_, Shown({"transfer 39 temp07.log", "view"}));
        QVERIFY(ReadBytes(TempFile("temp07.log")).contains("LOGGER NUMBER=7\r\n"));
        // viewSays_ is empty here, and an empty view status leaves the window's own receive
        // message in place.
        QCOMPARE(window_->Missatge->text(), "Logger 7 received into " + TempFile("temp07.log"));
        QCOMPARE(ButtonStates(), QList<bool>({true, true, true, true, true, true}));
        QCOMPARE(display_.shown, std::vector<std::string>{});
    }

    // What the technician last did in the view (here: saved the logger elsewhere) is what the
    // index window says afterwards, not where the logger was received.
    void theViewHasTheLastWord() {
        window_->ReceiveIndexClick();
        // Any non-empty text RunChild sets on the view's status line must replace the receive
        // message.
        viewSays_ = QStringLiteral("Saved to /home/ana/Loggers/logger-07.log");
        window_->Graella->SetCurrentCell(2, 8);
        window_->GraellaClick();
        QCOMPARE(window_->Missatge->text(), viewSays_);
    }

    void cancelledLoggerIsNotShown() {
        window_->ReceiveIndexClick();
        shown_.clear();
        cancelTransfer_ = 1;
        // Column 1 of row 2 is slot 1, received as temp01.log.
        window_->Graella->SetCurrentCell(1, 2);
        window_->GraellaClick();
        QCOMPARE(shown_, Shown{"transfer 39 temp01.log"});
        QCOMPARE(display_.shown, std::vector<std::string>{"User  Break (-98)"});
        // A cancelled logger transfer leaves no file behind, and the view is never shown.
        QVERIFY(!QFile::exists(TempFile("temp01.log")));
    }

    // "Single File" writes a file of its own name into the loggers folder, never over an
    // earlier one, and opens it in the view.
    void receiveAllIntoOneFile() {
        // Only slots 0, 3 and 12 keep their logger, so each receive of all writes three loggers.
        KeepLoggers({0, 3, 12});
        window_->ReceiveIndexClick();
        // Checking TipusFitxer selects the Single File mode, which Receive All reads when clicked.
        window_->TipusFitxer->setChecked(true);
        const QString earlier = ReceiveAllIntoOneFileNamed();
        // The second receive must not overwrite the first; kName allows a -N suffix for a name
        // already taken.
        const QString later = ReceiveAllIntoOneFileNamed();

        // The shape is loggers-, groups of four, two and two digits, four more digits, an optional
        // -N, then .log; loggers-2026-10-01-0700-2.log matches.
        static const QRegularExpression kName(
            QStringLiteral("^loggers-\\d{4}-\\d{2}-\\d{2}-\\d{4}(-\\d+)?\\.log$"));
        QVERIFY2(kName.match(earlier).hasMatch(), qPrintable(earlier));
        QVERIFY(earlier != later);
        const QStringList kept = QDir(dirs_.loggersDir).entryList(QDir::Files);
        QStringList received{earlier, later};
        received.sort();
        // The loggers folder holds exactly the two files received, sorted as entryList sorts them,
        // so nothing else was written there.
        QCOMPARE(kept, received);
        for (const QString& name : kept) {
            // Each single file repeats the multiple-logger device line once per logger, three
            // times here.
            QCOMPARE(
                ReadBytes(JoinPath(dirs_.loggersDir, name)).count("DEVICE=MULTIPLE LOGGER FILE"),
                3);
        }
        // Single File mode leaves the temp folder with only the index file and no per-logger
        // files.
        QCOMPARE(QDir(dirs_.startDir + "/temp").entryList(QDir::Files), QStringList{"logger.tlg"});
        QCOMPARE(window_->Missatge->text(),
                 "3 loggers saved in " + JoinPath(dirs_.loggersDir, later));
        QCOMPARE(display_.shown, std::vector<std::string>{});
        QCOMPARE(ButtonStates(), QList<bool>({true, true, true, true, true, true}));
    }

    void receiveAllIntoOwnFiles() {
        KeepLoggers({0, 3, 12});
        window_->ReceiveIndexClick();
        shown_.clear();
        // Receive All ignores the current cell for what it writes: one kind 41 window shows
        // temp11.log from the slot 11 cell, and the files written are one per kept slot.
        window_->Graella->SetCurrentCell(3, 12);
        window_->ReceiveAll->click();
        QCOMPARE(shown_, Shown{"transfer 41 temp11.log"});
        QCOMPARE(QDir(dirs_.startDir + "/temp").entryList(QDir::Files),
                 QStringList({"logger.tlg", "temp00.log", "temp03.log", "temp12.log"}));
        // In own-files mode the status names the temp folder, not a file.
        QCOMPARE(window_->Missatge->text(), "3 loggers saved in " + dirs_.startDir + "/temp");
        QCOMPARE(display_.shown, std::vector<std::string>{});
    }

    void printLoggersPrintsTheMarkedOnes() {
        KeepLoggers({2, 9, 30});
        window_->ReceiveIndexClick();
        // Row 10 is slot 9; toggling its mark off leaves slots 2 and 30 to print.
        window_->TogglePrintMark(10);
        shown_.clear();
        window_->PrintLoggers->click();
        // Each marked logger gets its own kind 39 transfer into prtemp plus the two-digit slot,
        // then a print job titled DATALOGGER and the slot number.
        QCOMPARE(shown_, Shown({"transfer 39 prtemp02.log", "transfer 39 prtemp30.log"}));
        QCOMPARE(Prints(), QStringList({"DATALOGGER 2.pdf", "DATALOGGER 30.pdf"}));
        QVERIFY(PrintText("DATALOGGER 2").contains("LOGGER NUMBER=2"));
        QVERIFY(PrintText("DATALOGGER 30").contains("LOGGER NUMBER=30"));
        QCOMPARE(display_.shown, std::vector<std::string>{});
        QCOMPARE(window_->Missatge->text(), QString("2 loggers printed"));
    }

    void cancelOnTheSecondLoggerPrintsTheFirstOnly() {
        KeepLoggers({2, 9, 30});
        window_->ReceiveIndexClick();
        // 2 cancels the transfer of slot 9, the second marked logger, after slot 2 has already
        // printed.
        cancelTransfer_ = 2;
        shown_.clear();
        window_->PrintLoggersClick();
        QCOMPARE(shown_, Shown({"transfer 39 prtemp02.log", "transfer 39 prtemp09.log"}));
        QCOMPARE(Prints(), QStringList{"DATALOGGER 2.pdf"});
        QCOMPARE(display_.shown, std::vector<std::string>{"User  Break (-98)"});
        // A cancel while printing leaves the index loaded, so all buttons come back on.
        QCOMPARE(ButtonStates(), QList<bool>({true, true, true, true, true, true}));
    }

    // The one failure a transfer has no message for: its file could not be created.
    void temporaryFolderThatCannotBeMadeIsSaid() {
        // A plain file at the temp folder's path stops the folder being made, so the index
        // transfer cannot create logger.tlg.
        QVERIFY(WriteBytes(dirs_.startDir + "/temp", "a file where the folder belongs"));
        window_->ReceiveIndexClick();
        QCOMPARE(display_.shown, std::vector<std::string>{"Error : Unable To Save File (-93)"});
        // The failed receive leaves the no-index button state.
        QCOMPARE(ButtonStates(), QList<bool>({true, false, false, false, true, true}));
    }

    void printFileThatCannotBeMadeStopsThePrints() {
        KeepLoggers({2, 9});
        window_->ReceiveIndexClick();
        // A folder at print02.txt's path stops the print file for slot 2 being written after its
        // transfer succeeded.
        QVERIFY(QDir().mkpath(TempFile("print02.txt")));
        shown_.clear();
        window_->PrintLoggersClick();
        QCOMPARE(shown_, Shown{"transfer 39 prtemp02.log"});
        // The failure ends the run: slot 9 is never transferred and no PDF is made.
        QCOMPARE(Prints(), QStringList{});
        QCOMPARE(display_.shown, std::vector<std::string>{"Error : Unable To Save File (-93)"});
    }

    // While the instrument is asked who it is, the window neither closes nor starts again.
    void clicksWhileTheInstrumentIsAskedAreIgnored() {
        window_->show();
        bool clicked = false;
        // The pump runs while the window waits on the instrument; the first time it fires it tries
        // a second receive and a close, and both must be ignored.
        SetEventPump([&] {
            if (!clicked) {
                clicked = true;
                window_->ReceiveIndexClick();
                window_->reject();
            }
        });
        window_->ReceiveIndexClick();
        // Clearing the pump keeps the hook from running after its captured locals are gone.
        SetEventPump({});
        QVERIFY(clicked);
        // Only one index transfer shows, so the nested click started nothing.
        QCOMPARE(shown_, Shown{"transfer 38 logger.tlg"});
        QVERIFY(window_->isVisible());
    }

    void instrumentInItsLoaderSendsNothing() {
        // With the simulated instrument in its loader program the window stops before any transfer
        // window is shown.
        StartProgram(rig_->port.Device().State(), ProgramState::Loader);
        window_->ReceiveIndexClick();
        QCOMPARE(shown_, Shown{});
        QCOMPARE(display_.shown, std::vector<std::string>{"Error : Device State Not Saved (-92)"});
        // After the failure the status line is set to the ready text, spelt with spaces around the
        // colon.
        QCOMPARE(window_->Missatge->text(), QString("Status : Ready"));
        QCOMPARE(ButtonStates(), QList<bool>({true, false, false, false, true, true}));
        QVERIFY(QApplication::overrideCursor() == nullptr);
    }

  private:
    // Each transfer is recorded as it begins (a job of several runs in one window), and the
    // one numbered `cancelTransfer_` gets Cancel then.
    int RunChild(QDialog& dialog) {
        // RunTransferWindowAt drives the transfer on clock_ without a modal loop; the lambda
        // records kind and bare file name, and when the count reaches cancelTransfer_ presses the
        // window's exit button.
        if (auto* transfer = qobject_cast<TTransmit*>(&dialog)) {
            return RunTransferWindowAt(*transfer, clock_, [&] {
                shown_ << QStringLiteral("transfer %1 %2")
                              .arg(transfer->Kind())
                              .arg(QFileInfo(transfer->Text()).fileName());
                if (shown_.size() == cancelTransfer_) {
                    transfer->SortidaClick();
                }
            });
        }
        // The view is not run; only its status line is set, which the index window then takes
        // over.
        if (auto* view = qobject_cast<TKv10Datalogger*>(&dialog)) {
            shown_ << QStringLiteral("view");
            view->Missatge->setText(viewSays_);
        }
        // Views and any other dialog answer 0.
        return 0;
    }

    QList<bool> ButtonStates() const {
        // The six buttons in the order the expected lists use: ReceiveIndex, ReceiveAll,
        // PrintLoggers, TipusFitxer, PrintSetup, FontSizeCall.
        return {window_->ReceiveIndex->isEnabled(), window_->ReceiveAll->isEnabled(),
                window_->PrintLoggers->isEnabled(), window_->TipusFitxer->isEnabled(),
                window_->PrintSetup->isEnabled(),   window_->FontSizeCall->isEnabled()};
    }

    // Only these slots keep their logger, so a receive of all of them stays short.
    void KeepLoggers(const QList<int>& loggers) {
        std::vector<LoggerSlot>& stored = rig_->port.Device().State().loggers;
        for (std::size_t slot = 0; slot < stored.size(); ++slot) {
            // A slot keeps its logger only if it had one and is listed; a listed empty slot stays
            // empty.
            stored[slot].stored = stored[slot].stored && loggers.contains(int(slot));
        }
    }

    QString TempFile(const QString& name) const { return JoinPath(dirs_.startDir + "/temp", name); }

    // Receives all loggers into one file; the name of the file the transfer was given.
    QString ReceiveAllIntoOneFileNamed() {
        shown_.clear();
        window_->ReceiveAll->click();
        // value(0) is empty when nothing was shown, which then fails the check below.
        const QString transfer = shown_.value(0);
        // Anything but one kind 40 transfer followed by the view yields an empty name, which fails
        // the caller's match and inequality checks.
        if (shown_ != Shown({transfer, "view"}) || !transfer.startsWith("transfer 40 ")) {
            return {};
        }
        // Strips the prefix and leaves the bare file name.
        return transfer.mid(QStringLiteral("transfer 40 ").size());
    }

    // The print jobs' PDF files, each named after its job.
    QStringList Prints() const {
        // The print workspace keeps one PDF per job, in its root folder.
        return QDir(workspace_->root.path()).entryList({"DATALOGGER *.pdf"}, QDir::Files);
    }
    QString PrintText(const QString& title) const {
        // Joins the text of every page of the PDF printed under that title.
        return PdfPageTexts(workspace_->PrintedPdf(title)).join(QString());
    }

    VirtualClock clock_;
    RecordingDisplay display_;
    // Optional so init can build it anew for each test and cleanup can remove it last.
    std::optional<InstalledSeams> seams_;
    std::unique_ptr<PrintWorkspace> workspace_;
    // A copy of the workspace's folders with the loggers folder added; the window is built with
    // this copy.
    WorkDirectories dirs_;
    std::unique_ptr<CabledInstrument> rig_;
    std::unique_ptr<TResumLogger> window_;
    Shown shown_;
    int cancelTransfer_ = -1;  // the transfer window (counted from 1) that gets Cancel
    QString viewSays_;         // the status line the logger view ends with
};

QTEST_MAIN(LoggerIndexRoundTripTest)
#include "test_logger_index_round_trip.moc"
