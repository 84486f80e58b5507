/*
 * Checks the logger index window on its own, with a scripted fake HID port and no transfer: the
 * first grid and buttons, loading index files from disk, the print marks and the button modes.
 * Index files are either the three-logger fixture or files built from kHeading plus a [LOGGERS]
 * section of slot lines, written to a temporary folder. Several tests load the fixture first, so a
 * later load or failed load is checked against rows already filled.
 */
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "base/show_error.h"
#include "link/instrument.h"
#include "loggers/ui/logger_index_grid.h"
#include "loggers/ui/logger_index_window.h"
#include "support/fake_hid_port.h"
#include "support/file_bytes.h"
#include "support/recording_display.h"

using namespace korvex;
using namespace korvex::test;

namespace {

// Fixture with loggers in three slots, on rows 3, 18 and 41; most tests load it as the earlier
// index.
const QString kThreeLoggers = QStringLiteral(KORVEX_TEST_FIXTURES "/index_three_loggers.tlg");
// The heading lines each generated index file starts with, before its [LOGGERS] line.
const QByteArray kHeading =
    "#=====================================\r\nKORVEX Vantage S:    PC REMOTE "
    "PROGRAM\r\n#=====================================\r\n";
// A slot line of an empty slot and one of a stored logger, copied byte for byte into the generated
// index files.
const QByteArray kEmptySlot = "*GL00000000000000000000000000000000000000000000000000000000";
const QByteArray kStoredSlot = "*GL58000101010007301505102026000000000000000000000000000000";

// The six buttons in the order ReceiveIndex, ReceiveAll, PrintLoggers, TipusFitxer,
// PrintSetup, FontSizeCall.
QList<bool> ButtonStates(const TResumLogger& window) {
    return {window.ReceiveIndex->isEnabled(), window.ReceiveAll->isEnabled(),
            window.PrintLoggers->isEnabled(), window.TipusFitxer->isEnabled(),
            window.PrintSetup->isEnabled(),   window.FontSizeCall->isEnabled()};
}

QStringList RowTexts(const LoggerIndexGrid& grid, int row) {
    QStringList texts;
    // Column 0 holds the slot number and is skipped, so a row's texts are its five data columns.
    for (int column = 1; column < LoggerIndexGrid::kColumns; ++column) {
        texts << grid.Cell(column, row);
    }
    return texts;
}

}  // namespace

// The index window without an instrument: the grid, the index file, the print marks and the
// button states.
class LoggerIndexWindowTest : public QObject {
    Q_OBJECT

  private slots:
    void init() {
        // Messages go to display_, cleared for each test; cleanup detaches it.
        SetErrorDisplay(&display_);
        display_.Clear();
        script_ = FakeHidPort::Script{};
        // A fresh script for each test; doubleClicks reads its writeAttempts.
        instrument_ = std::make_unique<Instrument>(std::make_unique<FakeHidPort>(script_));
        // Empty work directories, since these tests never transfer.
        window_ = std::make_unique<TResumLogger>(*instrument_, WorkDirectories{});
        window_->FormShow();
    }

    void cleanup() {
        window_.reset();
        instrument_.reset();
        SetErrorDisplay(nullptr);
    }

    void shownWindowWaitsForTheIndex() {
        QCOMPARE(window_->windowTitle(), QString("Datalogger Index"));
        QCOMPARE(window_->Label2->text(), QString("Click Receive Index Button"));
        QCOMPARE(window_->Missatge->text(), QString("Status:Ready"));
        QCOMPARE(ButtonStates(*window_), QList<bool>({true, false, false, false, true, true}));
        QVERIFY(!window_->TipusFitxer->isChecked());
        const LoggerIndexGrid& grid = *window_->Graella;
        // Row 0 carries the column titles.
        QCOMPARE(RowTexts(grid, 0), QStringList({"TIME", "DATE", "AUDIO", "UNITS", "PRINT"}));
        // Slot numbers start at 0 on row 1, so row 55 shows 54 and row 56 lies past the grid and
        // gives an empty text.
        QCOMPARE(grid.Cell(0, 1), QString("0"));
        QCOMPARE(grid.Cell(0, 55), QString("54"));
        QCOMPARE(grid.Cell(0, 56), QString());
        QCOMPARE(grid.verticalHeader()->width(), 32);
        QCOMPARE(grid.rowHeight(0), 15);
    }

    void indexWithThreeLoggers() {
        QVERIFY(window_->LoadLoggerIndex(kThreeLoggers));
        QCOMPARE(window_->LoggerCount(), 3);
        // Every loaded logger starts marked for printing.
        QCOMPARE(window_->PrintCount(), 3);
        const LoggerIndexGrid& grid = *window_->Graella;
        QCOMPARE(RowTexts(grid, 3), QStringList({"07:30:15", "05/10/2026", "FM", "dBuV", "Y"}));
        QCOMPARE(RowTexts(grid, 18), QStringList({"10:15:00", "12/11/2026", "AM", "dBmV", "Y"}));
        QCOMPARE(RowTexts(grid, 41), QStringList({"23:59:59", "28/12/2026", "FM", "dBm", "Y"}));
        int emptySlots = 0;
        for (int row = 1; row < LoggerIndexGrid::kRows; ++row) {
            if (RowTexts(grid, row) == QStringList({"---", "---", "---", "---", "N"})) {
                ++emptySlots;
            }
        }
        // 52 is the 55 rows minus the three loggers; every other row shows the empty-slot texts.
        QCOMPARE(emptySlots, 52);
    }

    // Rows the file does not fill are empty, whatever an earlier index showed there.
    void indexFiles_data() {
        QTest::addColumn<QByteArray>("entries");  // after the heading; nothing = no such file
        QTest::addColumn<bool>("loaded");
        QTest::addColumn<int>("loggers");
        QTest::addColumn<QStringList>("row1");
        QTest::addColumn<QStringList>("row2");
        QTest::addColumn<QStringList>("row55");
        // empty is a row the file did not reach; none is an empty slot the file listed.
        const QStringList empty{"", "", "", "", ""};
        const QStringList none{"---", "---", "---", "---", "N"};
        const QStringList stored{"07:30:15", "05/10/2026", "FM", "dBuV", "Y"};
        // The blank line still takes row 1, so the stored slot lands on row 2.
        QTest::newRow("an empty line uses up its row")
            << QByteArray("[LOGGERS]\r\n\r\n" + kStoredSlot + "\r\n") << true << 1 << empty
            << stored << empty;
        // One slot line fills row 1 only; row 2, filled by the fixture before, is cleared.
        QTest::newRow("a stopped receive leaves the rest empty")
            << QByteArray("[LOGGERS]\r\n" + kEmptySlot + "\r\n") << true << 0 << none << empty
            << empty;
        // 54 empty lines fill rows 1 to 54 and the stored one lands on row 55; the ten after it
        // are dropped, so only one logger counts.
        QTest::newRow("lines beyond the 55 rows are left out")
            << QByteArray("[LOGGERS]\r\n" + (kEmptySlot + "\r\n").repeated(54) + kStoredSlot +
                          "\r\n" + (kStoredSlot + "\r\n").repeated(10))
            << true << 1 << none << none << stored;
        // Bare LF line ends read the same as CRLF.
        QTest::newRow("LF line ends") << QByteArray("[LOGGERS]\n" + kStoredSlot + "\n") << true << 1
                                      << stored << empty << empty;
    }
    void indexFiles() {
        QFETCH(QByteArray, entries);
        // The fixture loads first, so any row the new file leaves untouched would still show its
        // old text.
        QVERIFY(window_->LoadLoggerIndex(kThreeLoggers));
        const QString path = dir_.filePath("logger.tlg");
        QVERIFY(WriteBytes(path, kHeading + entries));
        QTEST(window_->LoadLoggerIndex(path), "loaded");
        QTEST(window_->LoggerCount(), "loggers");
        QTEST(window_->PrintCount(), "loggers");
        QTEST(RowTexts(*window_->Graella, 1), "row1");
        QTEST(RowTexts(*window_->Graella, 2), "row2");
        QTEST(RowTexts(*window_->Graella, 55), "row55");
    }

    // An index that cannot be read changes nothing.
    void unreadableIndexFiles_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("no such file") << QByteArray();
        QTest::newRow("no [LOGGERS] line") << QByteArray(kHeading + kStoredSlot + "\r\n");
    }
    void unreadableIndexFiles() {
        QFETCH(QByteArray, text);
        QVERIFY(window_->LoadLoggerIndex(kThreeLoggers));
        const QString path = dir_.filePath("other.tlg");
        // The no-such-file row writes nothing, so the path does not exist.
        if (!text.isEmpty()) {
            QVERIFY(WriteBytes(path, text));
        }
        // A failed load keeps the earlier index: the count and the marks are unchanged.
        QVERIFY(!window_->LoadLoggerIndex(path));
        QCOMPARE(window_->LoggerCount(), 3);
        QCOMPARE(window_->Graella->Cell(5, 3), QString("Y"));
    }

    void printMarks() {
        QVERIFY(window_->LoadLoggerIndex(kThreeLoggers));
        // Mode 1 enables the buttons, so PrintLoggers can be seen to follow the print count.
        window_->SetIndexButtons(1);
        for (int row : {3, 18, 41}) {
            window_->TogglePrintMark(row);
            QCOMPARE(window_->Graella->Cell(5, row), QString("N"));
        }
        // With all three unmarked PrintLoggers turns off; marking one turns it back on.
        QCOMPARE(window_->PrintCount(), 0);
        QVERIFY(!window_->PrintLoggers->isEnabled());
        window_->TogglePrintMark(18);
        QCOMPARE(window_->Graella->Cell(5, 18), QString("Y"));
        QCOMPARE(window_->PrintCount(), 1);
        QVERIFY(window_->PrintLoggers->isEnabled());
        // A slot without a logger stays unmarked.
        window_->TogglePrintMark(1);
        QCOMPARE(window_->Graella->Cell(5, 1), QString("N"));
        QCOMPARE(window_->PrintCount(), 1);
    }

    void rowsWithoutIndexTakeNoMark() {
        // Before any index the rows have no mark to toggle and stay blank.
        window_->TogglePrintMark(5);
        QCOMPARE(window_->Graella->Cell(5, 5), QString());
        QCOMPARE(window_->PrintCount(), 0);
    }

    // A double-click marks in column 5 and receives elsewhere; a slot without a logger
    // receives nothing.
    void doubleClicks_data() {
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("mark");
        // Column 5 toggles the mark, so row 3 goes from Y to N and an empty slot stays N; a
        // double-click elsewhere on an empty slot leaves the mark alone.
        QTest::newRow("print mark of a logger") << 5 << 3 << "N";
        QTest::newRow("print mark of an empty slot") << 5 << 1 << "N";
        QTest::newRow("time of an empty slot") << 1 << 1 << "N";
    }
    void doubleClicks() {
        QFETCH(int, column);
        QFETCH(int, row);
        QVERIFY(window_->LoadLoggerIndex(kThreeLoggers));
        window_->Graella->SetCurrentCell(column, row);
        window_->GraellaClick();
        QTEST(window_->Graella->Cell(5, row), "mark");
        // No row wrote to the port: toggling a mark does not transfer and an empty slot is not
        // received.
        QCOMPARE(script_.writeAttempts, 0);
    }

    void indexButtons_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QList<bool>>("enabled");
        // Busy turns all six buttons off; no index keeps ReceiveIndex, PrintSetup and
        // FontSizeCall.
        QTest::newRow("busy") << 0 << QList<bool>({false, false, false, false, false, false});
        QTest::newRow("index loaded") << 1 << QList<bool>({true, true, true, true, true, true});
        QTest::newRow("no index") << 3 << QList<bool>({true, false, false, false, true, true});
    }
    void indexButtons() {
        QFETCH(int, mode);
        // Mode 1 first, so each mode is seen turning buttons off from the all-on state.
        window_->SetIndexButtons(1);
        window_->SetIndexButtons(mode);
        QTEST(ButtonStates(*window_), "enabled");
    }

  private:
    RecordingDisplay display_;
    FakeHidPort::Script script_;
    std::unique_ptr<Instrument> instrument_;
    std::unique_ptr<TResumLogger> window_;
    QTemporaryDir dir_;
};

QTEST_MAIN(LoggerIndexWindowTest)
#include "test_logger_index_window.moc"
