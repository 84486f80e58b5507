/*
 * Drives the channel plan editor window through its grid, buttons and popup menus. It checks the
 * resulting cell texts, current cell, modified flag and displayed errors. Each test gets a fresh
 * window opened with OpenPlan, with scripted prompts and a recording error display installed
 * before it and removed after, so no message crosses between tests. Some tests send real Qt events
 * to the grid named LlibreNou. Others call the window's LlibreNou handlers in the order the grid
 * would call them. Window rows and columns are 1-based, so channel row r and column c are model
 * index (r - 1, c - 1).
 */
#include <QAction>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QtTest>
#include <memory>

#include "editor_test_support.h"
#include "plans/ui/channel_plan_window.h"

using namespace korvex;
using namespace korvex::test;

namespace {

// A fixed point for mouse-down calls that may open a popup menu; its value only affects where the
// menu appears.
const QPoint kMenuPosition{200, 200};

// Columns 0..11 of a channel of each kind: '1' where the cell applies / can be typed into.
void AddChannelKinds() {
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("system");
    QTest::addColumn<QString>("applicable");
    QTest::addColumn<QString>("editable");
    // Each mask has one character per column, indexed by column number from 0. For example, in the
    // inactive row only column 6 applies and no column can be typed into.
    QTest::newRow("digital DVB-C") << "ON"
                                   << "DIGITAL"
                                   << "DVB-C"
                                   << "010111111111"
                                   << "010111001000";
    QTest::newRow("digital DVB-T") << "ON"
                                   << "DIGITAL"
                                   << "DVB-T"
                                   << "010111110101"
                                   << "010111000000";
    QTest::newRow("analog") << "ON"
                            << "ANALOG"
                            << "DVB-C"
                            << "011011110000"
                            << "011011000000";
    QTest::newRow("inactive") << "OFF"
                              << "DIGITAL"
                              << "DVB-C"
                              << "000000100000"
                              << "000000000000";
}

// Texts of one row from the name column to the attenuator column, used to prove that opening and
// cancelling editors changed nothing.
QStringList RowTexts(const TChannelPlan& window, int row) {
    QStringList texts;
    for (int column = kNameColumn; column <= kAttenuatorColumn; ++column) {
        texts << QString::fromStdString(window.CellText(column, row));
    }
    return texts;
}

// Names of all ChannelCount rows, top to bottom.
QStringList ChannelNames(const TChannelPlan& window) {
    QStringList names;
    for (int row = 1; row <= window.ChannelCount(); ++row) {
        names << QString::fromStdString(window.CellText(kNameColumn, row));
    }
    return names;
}

}  // namespace

class PlanEditorCellsTest : public QObject {
    Q_OBJECT

  private slots:
    // The hooks are installed before the window is created and opened, so anything shown while
    // opening goes to them.
    void init() {
        SetPrompts(&prompts_);
        SetErrorDisplay(&display_);
        window_ = std::make_unique<TChannelPlan>();
        window_->OpenPlan();
        window_->show();
    }

    void cleanup() {
        // The window is destroyed while the hooks still point at live objects, and only then are
        // the hooks cleared and reset for the next test.
        window_.reset();
        SetErrorDisplay(nullptr);
        SetPrompts(nullptr);
        prompts_ = ScriptedPrompts();
        display_.Clear();
    }

    void cellRules_data() { AddChannelKinds(); }
    void cellRules() {
        QFETCH(QString, status);
        QFETCH(QString, mode);
        QFETCH(QString, system);
        QFETCH(QString, applicable);
        QFETCH(QString, editable);
        SetChannelKind(*window_, 1, status.toStdString(), mode.toStdString(), system.toStdString());
        for (int column = 0; column <= kAttenuatorColumn; ++column) {
            QCOMPARE(window_->IsCellApplicable(column, 1), applicable[column] == '1');
            QCOMPARE(window_->IsCellEditable(column, 1), editable[column] == '1');
            // Row 0 lies outside the 1-based channel rows and must never be applicable.
            QVERIFY(!window_->IsCellApplicable(column, 0));
        }
    }

    // Whatever moves the grid's current cell, an editor opens only where typing is allowed.
    void keyboardOpensEditorsOnlyWhereAllowed_data() { AddChannelKinds(); }
    void keyboardOpensEditorsOnlyWhereAllowed() {
        QFETCH(QString, status);
        QFETCH(QString, mode);
        QFETCH(QString, system);
        QFETCH(QString, editable);
        SetChannelKind(*window_, 1, status.toStdString(), mode.toStdString(), system.toStdString());
        auto* grid = window_->findChild<QTableWidget*>("LlibreNou");
        const QStringList before = RowTexts(*window_, 1);
        for (int column = kNameColumn; column <= kAttenuatorColumn; ++column) {
            const QModelIndex index = grid->model()->index(0, column - 1);
            // F2 opens an editor explicitly, and typing a digit tests start-editing-on-keypress;
            // both must follow the editable mask.
            for (const Qt::Key key : {Qt::Key_F2, Qt::Key_5}) {
                grid->setCurrentIndex(index);
                QTest::keyClick(grid, key);
                QWidget* editor = grid->indexWidget(index);
                QVERIFY2((editor != nullptr) == (editable[column] == '1'),
                         qPrintable(QString("column %1").arg(column)));
                if (editor) {
                    // Escape closes the editor without storing, which keeps the row equal to
                    // before.
                    QTest::keyClick(editor, Qt::Key_Escape);
                }
            }
        }
        QCOMPARE(RowTexts(*window_, 1), before);
    }

    // Through the grid's own editor: the key filter, Enter, the check and the linked field.
    void typingIntoTheGrid_data() {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("digital");
        QTest::addColumn<QString>("analog");
        QTest::addColumn<QString>("error");
        // The key filter drops the x, so 480 is stored as 480.00 and the linked analog frequency
        // becomes 2.75 lower, 477.25.
        QTest::newRow("letters dropped") << "48x0"
                                         << "480.00"
                                         << "477.25"
                                         << "";
        // 1010 is rejected with one message, and both frequencies keep their defaults of 50.50 and
        // 47.75.
        QTest::newRow("out of range") << "1010"
                                      << "50.50"
                                      << "47.75"
                                      << "Error : Incorrect Frequency (-34)";
    }
    void typingIntoTheGrid() {
        QFETCH(QString, keys);
        QFETCH(QString, digital);
        QFETCH(QString, analog);
        QFETCH(QString, error);
        auto* grid = window_->findChild<QTableWidget*>("LlibreNou");
        const QModelIndex index = grid->model()->index(0, kDigitalFrequencyColumn - 1);
        grid->setCurrentIndex(index);
        QTest::keyClick(grid, Qt::Key_F2);
        auto* editor = qobject_cast<QLineEdit*>(grid->indexWidget(index));
        QVERIFY(editor);
        QTest::keyClicks(editor, keys);
        QTest::keyClick(editor, Qt::Key_Return);
        // The editor closes through the event loop, so QTRY polls until its widget is gone.
        QTRY_VERIFY(!grid->indexWidget(index));
        QCOMPARE(window_->CellText(kDigitalFrequencyColumn, 1), digital.toStdString());
        QCOMPARE(window_->CellText(kAnalogFrequencyColumn, 1), analog.toStdString());
        const std::vector<std::string> expected =
            error.isEmpty() ? std::vector<std::string>{} : std::vector{error.toStdString()};
        QCOMPARE(display_.shown, expected);
    }

    // The press that finds a bad edit goes no further: no new cell, no toggle.
    void pressAfterABadEditKeepsTheCell() {
        window_->InsertChannelClick();  // a second channel to press on
        QVERIFY(TypeWithoutEnter(*window_, kDigitalFrequencyColumn, 1, "1010"));
        auto* grid = window_->findChild<QTableWidget*>("LlibreNou");
        const QRect status = grid->visualRect(grid->model()->index(1, kStatusColumn - 1));
        // A real mouse press on row 2's status cell; the pending 1010 in row 1 is checked before
        // the click is handled.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, status.center());
        QCOMPARE(display_.shown, std::vector<std::string>{"Error : Incorrect Frequency (-34)"});
        QCOMPARE(window_->CellText(kStatusColumn, 2), std::string("ON"));
        // The current cell stays on the rejected cell rather than moving to the clicked one.
        QCOMPARE(window_->CurrentRow(), 1);
        QCOMPARE(window_->CurrentColumn(), int(kDigitalFrequencyColumn));
    }

    void escapeDropsTheEdit() {
        auto* grid = window_->findChild<QTableWidget*>("LlibreNou");
        const QModelIndex index = grid->model()->index(0, kDigitalFrequencyColumn - 1);
        grid->setCurrentIndex(index);
        QTest::keyClick(grid, Qt::Key_F2);
        QWidget* editor = grid->indexWidget(index);
        QVERIFY(editor);
        QTest::keyClicks(editor, "1010");
        QTest::keyClick(editor, Qt::Key_Escape);
        QTRY_VERIFY(!grid->indexWidget(index));
        // A later click must not check the dropped text.
        window_->LlibreNouClick(kNameColumn, 1);
        // The dropped 1010 never reached the cell, so the default 50.50 remains and no error is
        // shown.
        QCOMPARE(window_->CellText(kDigitalFrequencyColumn, 1), std::string("50.50"));
        QVERIFY(display_.shown.empty());
    }

    void clickToggles_data() {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::newRow("status off") << int(kStatusColumn) << "ON"
                                    << "OFF";
        QTest::newRow("status on") << int(kStatusColumn) << "OFF"
                                   << "ON";
        // An unrecognised status toggles to ON.
        QTest::newRow("status unknown") << int(kStatusColumn) << "?"
                                        << "ON";
        QTest::newRow("mode analog") << int(kModeColumn) << "DIGITAL"
                                     << "ANALOG";
        QTest::newRow("mode digital") << int(kModeColumn) << "ANALOG"
                                      << "DIGITAL";
        // The name column is not a toggle; the text stays the same and the plan must not count as
        // modified.
        QTest::newRow("name unchanged") << int(kNameColumn) << "CH--"
                                        << "CH--";
    }
    void clickToggles() {
        QFETCH(int, column);
        QFETCH(QString, before);
        QFETCH(QString, after);
        window_->SetCellText(column, 1, before.toStdString());
        window_->LlibreNouClick(column, 1);
        QCOMPARE(window_->CellText(column, 1), after.toStdString());
        // The plan counts as modified only when the click actually changed the text.
        QCOMPARE(window_->IsModified(), before != after);
        QCOMPARE(window_->CurrentColumn(), column);
        QCOMPARE(window_->CurrentRow(), 1);
    }

    void doubleClickOnCaptionFlipsEveryChannel_data() {
        QTest::addColumn<int>("column");
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QStringList>("after");
        QTest::newRow("Status") << int(kStatusColumn) << QStringList{"ON", "OFF", "ON"}
                                << QStringList{"OFF", "ON", "OFF"};
        QTest::newRow("Mode") << int(kModeColumn) << QStringList{"DIGITAL", "ANALOG", "DIGITAL"}
                              << QStringList{"ANALOG", "DIGITAL", "ANALOG"};
    }
    void doubleClickOnCaptionFlipsEveryChannel() {
        QFETCH(int, column);
        QFETCH(QStringList, before);
        QFETCH(QStringList, after);
        // Builds three rows, so the flip can be seen to act on every row independently.
        window_->InsertChannelAt(2);
        window_->InsertChannelAt(3);
        for (int row = 1; row <= 3; ++row) {
            window_->SetCellText(column, row, before[row - 1].toStdString());
        }
        QHeaderView* captions = window_->findChild<QTableWidget*>("LlibreNou")->horizontalHeader();
        // The point is 20 pixels into the column's caption and 5 down, inside the header.
        const QPoint centre(captions->sectionViewportPosition(column - 1) + 20, 5);
        // A double click arrives as press, release, double click, release.
        QTest::mouseClick(captions->viewport(), Qt::LeftButton, {}, centre);
        QTest::mouseDClick(captions->viewport(), Qt::LeftButton, {}, centre);
        QTest::mouseRelease(captions->viewport(), Qt::LeftButton, {}, centre);
        for (int row = 1; row <= 3; ++row) {
            QCOMPARE(window_->CellText(column, row), after[row - 1].toStdString());
        }
    }

    void menus_data() {
        QTest::addColumn<QString>("system");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("symbolRate");
        // Menus and actions are found by object name. Choosing J83-B also sets the symbol rate to
        // 5057, while the other choices leave 6875.
        QTest::newRow("J83-B") << "DVB" << int(kSystemColumn) << "Annex"
                               << "B1"
                               << "J83-B"
                               << "5057";
        // J83-B is chosen on a row whose system is DVB-T.
        QTest::newRow("J83-B on DVB-T") << "DVB-T" << int(kSystemColumn) << "Annex"
                                        << "B1"
                                        << "J83-B"
                                        << "5057";
        QTest::newRow("DVB-T") << "DVB" << int(kSystemColumn) << "Annex"
                               << "DVBT1"
                               << "DVB-T"
                               << "6875";
        QTest::newRow("QAM256") << "DVB" << int(kModulationColumn) << "Modulacio"
                                << "QAM2561"
                                << "QAM256"
                                << "6875";
        QTest::newRow("0 dB") << "DVB" << int(kAttenuatorColumn) << "Atenuador"
                              << "N10dB1"
                              << "0 dB"
                              << "6875";
    }
    void menus() {
        QFETCH(QString, system);
        QFETCH(int, column);
        QFETCH(QString, menu);
        QFETCH(QString, item);
        QFETCH(QString, value);
        QFETCH(QString, symbolRate);
        window_->InsertChannelAt(2);
        window_->SetCellText(kSystemColumn, 2, system.toStdString());
        auto* popup = window_->findChild<QMenu*>(menu);
        // Row 2 is used so that row 1 can show that the menu only changes the clicked row.
        window_->LlibreNouMouseDown(column, 2, kMenuPosition);
        QVERIFY(popup->isVisible());
        popup->findChild<QAction*>(item)->trigger();
        popup->hide();
        QCOMPARE(window_->CellText(column, 2), value.toStdString());
        QCOMPARE(window_->CellText(kSymbolRateColumn, 2), symbolRate.toStdString());
        QCOMPARE(window_->CellText(column, 1), DefaultChannelRow().fields[column - 1]);
        QVERIFY(window_->IsModified());
    }

    void noMenuOnInapplicableCells_data() {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("system");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("menu");
        // Each row names a column the channel kind makes inapplicable, where mouse-down must not
        // show the menu.
        QTest::newRow("analog System") << "ANALOG"
                                       << "DVB" << int(kSystemColumn) << "Annex";
        QTest::newRow("analog Att.") << "ANALOG"
                                     << "DVB" << int(kAttenuatorColumn) << "Atenuador";
        QTest::newRow("DVB-T Mod") << "DIGITAL"
                                   << "DVB-T" << int(kModulationColumn) << "Modulacio";
    }
    void noMenuOnInapplicableCells() {
        QFETCH(QString, mode);
        QFETCH(QString, system);
        QFETCH(int, column);
        QFETCH(QString, menu);
        SetChannelKind(*window_, 1, "ON", mode.toStdString(), system.toStdString());
        window_->LlibreNouMouseDown(column, 1, kMenuPosition);
        QVERIFY(!window_->findChild<QMenu*>(menu)->isVisible());
    }

    void linkedFrequencies_data() {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("analog");
        QTest::addColumn<QString>("digital");
        // In these rows, F.Dig is 2.75 above F.Anlg at bandwidth 8.0 and 2.25 above at 7.0. Typing
        // the bandwidth moves F.Anlg on a digital channel and F.Dig on an analog one.
        QTest::newRow("F.Dig") << "DIGITAL" << int(kDigitalFrequencyColumn) << "480"
                               << "480.00"
                               << "477.25"
                               << "480.00";
        QTest::newRow("BW of a digital channel") << "DIGITAL" << int(kBandwidthColumn) << "7"
                                                 << "7.0"
                                                 << "48.25"
                                                 << "50.50";
        QTest::newRow("BW of an analog channel") << "ANALOG" << int(kBandwidthColumn) << "7"
                                                 << "7.0"
                                                 << "47.75"
                                                 << "50.00";
        QTest::newRow("F.Anlg") << "ANALOG" << int(kAnalogFrequencyColumn) << "100"
                                << "100.00"
                                << "100.00"
                                << "102.75";
    }
    void linkedFrequencies() {
        QFETCH(QString, mode);
        QFETCH(int, column);
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QFETCH(QString, analog);
        QFETCH(QString, digital);
        // Only the mode changes; the bandwidth stays at its default.
        window_->SetCellText(kModeColumn, 1, mode.toStdString());
        TypeIntoCell(*window_, column, 1, typed.toStdString());
        QCOMPARE(window_->CellText(column, 1), stored.toStdString());
        QCOMPARE(window_->CellText(kAnalogFrequencyColumn, 1), analog.toStdString());
        QCOMPARE(window_->CellText(kDigitalFrequencyColumn, 1), digital.toStdString());
        QVERIFY(display_.shown.empty());
    }

    // A bad value, found by Enter or by clicking elsewhere, is reported and the old text
    // comes back; a click that finds it leaves the current cell where it was.
    void invalidEditRestoresTheOldText_data() {
        // byClick chooses whether the check is set off by clicking another cell or by Enter.
        QTest::addColumn<bool>("byClick");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("restored");
        QTest::newRow("F.Anlg by Enter")
            << false << "ANALOG" << int(kAnalogFrequencyColumn) << "1010"
            << "Error : Incorrect Frequency (-34)"
            << "47.75";
        QTest::newRow("F.Dig by click")
            << true << "DIGITAL" << int(kDigitalFrequencyColumn) << "1010"
            << "Error : Incorrect Frequency (-34)"
            << "50.50";
        QTest::newRow("S.R. by Enter") << false << "DIGITAL" << int(kSymbolRateColumn) << "999"
                                       << "Error : Incorrect Symbol Rate (-71)"
                                       << "6875";
        QTest::newRow("name by click") << true << "DIGITAL" << int(kNameColumn) << "CH-10"
                                       << "Error : Incorrect Channel Name (-33)"
                                       << "CH--";
    }
    void invalidEditRestoresTheOldText() {
        QFETCH(bool, byClick);
        QFETCH(QString, mode);
        QFETCH(int, column);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(QString, restored);
        window_->SetCellText(kModeColumn, 1, mode.toStdString());
        // The mouse-down makes the cell current first, like a real press, so the current column
        // can be checked afterwards.
        window_->LlibreNouMouseDown(column, 1, kMenuPosition);
        if (byClick) {
            // Mimics the grid mid-edit: start the edit, set the editor text, store it in the cell,
            // then click the bandwidth cell of the same row.
            window_->LlibreNouGetEditText(column, 1);
            window_->LlibreNouSetEditText(typed.toStdString());
            window_->SetCellText(column, 1, typed.toStdString());
            window_->LlibreNouClick(kBandwidthColumn, 1);
        } else {
            TypeIntoCell(*window_, column, 1, typed.toStdString());
        }
        QCOMPARE(display_.shown, std::vector{message.toStdString()});
        QCOMPARE(window_->CellText(column, 1), restored.toStdString());
        QCOMPARE(window_->CurrentColumn(), column);
    }

    void keyFilter_data() {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("allowed");
        QTest::addColumn<QString>("dropped");
        // Name accepts letters, digits and - . _ space, plus backspace and Enter. The frequency
        // and offset columns accept digits and a point but no sign. S.R. accepts digits only.
        QTest::newRow("Name") << int(kNameColumn) << "09AZaz-._ \b\r"
                              << ",+/:";
        QTest::newRow("F.Anlg") << int(kAnalogFrequencyColumn) << "09.\b\r"
                                << "-a ,";
        QTest::newRow("Offset") << int(kOffsetColumn) << "09.\b\r"
                                << "-+e";
        QTest::newRow("S.R.") << int(kSymbolRateColumn) << "09\b\r"
                              << ".-a";
    }
    void keyFilter() {
        QFETCH(int, column);
        QFETCH(QString, allowed);
        QFETCH(QString, dropped);
        window_->LlibreNouGetEditText(column, 1);
        for (const QChar key : allowed) {
            // Enter is listed as allowed but not pressed here, since it ends an edit, as in
            // TypeIntoCell.
            if (key != '\r') {
                // A true return means the key is kept.
                QVERIFY2(window_->LlibreNouKeyPress(key.toLatin1()), qPrintable(QString(key)));
            }
        }
        for (const QChar key : dropped) {
            QVERIFY2(!window_->LlibreNouKeyPress(key.toLatin1()), qPrintable(QString(key)));
        }
    }

    void insertAndDelete_data() {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("position");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QString>("error");
        const QStringList abc{"A", "B", "C"};
        QStringList full;
        // Names "1" to "140"; inserting at 141 into this plan must fail with the insert error.
        for (int i = 1; i <= 140; ++i) {
            full << QString::number(i);
        }
        QTest::newRow("insert after the last")
            << abc << "InsertChannel" << 4 << QStringList{"A", "B", "C", "CH--"} << "";
        QTest::newRow("insert first")
            << abc << "InsertChannel" << 1 << QStringList{"CH--", "A", "B", "C"} << "";
        // With 3 channels, position 4 appends but position 5 lies beyond the end and is refused.
        QTest::newRow("insert beyond")
            << abc << "InsertChannel" << 5 << abc << "Unable to Insert a New Channel (-101)";
        QTest::newRow("insert into a full plan")
            << full << "InsertChannel" << 141 << full << "Unable to Insert a New Channel (-101)";
        QTest::newRow("delete first") << abc << "DeleteChannel" << 1 << QStringList{"B", "C"} << "";
        QTest::newRow("delete last") << abc << "DeleteChannel" << 3 << QStringList{"A", "B"} << "";
        QTest::newRow("delete beyond")
            << abc << "DeleteChannel" << 4 << abc << "Unable to Delete Channel (-104)";
        // Deleting the only channel shows no error and still counts as a change, leaving one
        // channel named A.
        QTest::newRow("delete the only channel")
            << QStringList{"A"} << "DeleteChannel" << 1 << QStringList{"A"} << "";
    }
    void insertAndDelete() {
        QFETCH(QStringList, names);
        QFETCH(QString, button);
        QFETCH(int, position);
        QFETCH(QStringList, expected);
        QFETCH(QString, error);
        for (int row = 1; row <= names.size(); ++row) {
            if (row > 1) {
                // Row 1 comes from OpenPlan; each later row is inserted at its own position, so
                // the names fill in order.
                window_->InsertChannelAt(row);
            }
            window_->SetCellText(kNameColumn, row, names[row - 1].toStdString());
        }
        window_->SetCellText(kStatusColumn, names.size(), "OFF");  // rows move whole
        window_->findChild<QSpinBox*>("InsertPos")->setValue(position);
        QTest::mouseClick(window_->findChild<QPushButton*>(button), Qt::LeftButton);
        QCOMPARE(ChannelNames(*window_), expected);
        QCOMPARE(window_->ChannelCount(), expected.size());
        QCOMPARE(window_->IsModified(), error.isEmpty());
        const std::vector<std::string> shown =
            error.isEmpty() ? std::vector<std::string>{} : std::vector{error.toStdString()};
        QCOMPARE(display_.shown, shown);
        // Where the last original name ended up; its OFF status must have moved with it.
        const int lastName = int(expected.indexOf(names.last()));
        if (lastName >= 0) {
            QCOMPARE(window_->CellText(kStatusColumn, lastName + 1), std::string("OFF"));
        }
        // An inserted row must hold the default row's field in every column from name to
        // attenuator.
        const int inserted = int(expected.indexOf("CH--"));
        if (inserted >= 0) {
            for (int column = kNameColumn; column <= kAttenuatorColumn; ++column) {
                QCOMPARE(window_->CellText(column, inserted + 1),
                         DefaultChannelRow().fields[column - 1]);
            }
        }
    }

  private:
    ScriptedPrompts prompts_;
    RecordingDisplay display_;
    std::unique_ptr<TChannelPlan> window_;
};

QTEST_MAIN(PlanEditorCellsTest)
#include "test_plan_editor_cells.moc"
