/*
 * Builds the channel plan dialog (grid, value menus, header controls and shortcuts) and routes Qt
 * signals and filtered events to TChannelPlan's handlers. It turns Qt's row and column numbering
 * from 0 into the handlers' numbering from 1, where 0 stands for a caption row or column. OpenPlan
 * only records the path; the plan is loaded, or a default one made, when the dialog is shown, and
 * hiding it tells the host. Closing goes through FormClose, which may keep the dialog open, and
 * the destructor cuts the links so no late edit reaches a half-destroyed window.
 */
#include "plans/ui/channel_plan_window.h"

#include <QComboBox>
#include <QCursor>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QShortcut>
#include <QShowEvent>
#include <QSpinBox>
#include <QStyle>
#include <QVBoxLayout>

#include "base/ui/status_panel.h"
#include "base/ui/window_colour.h"
#include "plans/ui/editor_colours.h"
#include "plans/ui/plan_cell_delegate.h"
#include "plans/ui/plan_grid.h"
#include "plans/ui/value_menus.h"

namespace korvex {
namespace {

constexpr int kClientWidth = 726;
constexpr int kClientHeight = 503;

QLabel* Caption(const char* text, QWidget* parent) {
    return new QLabel(QString::fromLatin1(text), parent);
}

// A push button that Enter in the grid or a text box never presses by accident.
QPushButton* Button(const char* name, const char* text, QWidget* parent) {
    auto* button = new QPushButton(QString::fromLatin1(text), parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    return button;
}

}  // namespace

TChannelPlan::TChannelPlan(PlanEditorHost host, QWidget* parent)
    : QDialog(parent), host_(std::move(host)) {
    setWindowTitle(QStringLiteral("Channel Plan"));
    // Resizable, so a long plan shows more channels at once.
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    resize(kClientWidth, kClientHeight);
    PaintWindowColour(*this);
    // The grid comes first because BuildControls places it in the page layout, and
    // WatchHeaderControls needs the controls BuildControls makes.
    BuildGrid();
    BuildMenus();
    BuildControls();
    BuildShortcuts();
    ConnectGrid();
    WatchHeaderControls();
}

void TChannelPlan::BuildControls() {
    ChannelPlan = new QLineEdit(this);
    ChannelPlan->setObjectName(QStringLiteral("ChannelPlan"));
    ChannelPlan->setMaxLength(5);
    // Letters and digits as the name's mask intends, plus the '-', '_' and blank of names such
    // as the default "CH--"; a comma would split the plan line of the file.
    ChannelPlan->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9A-Za-z_ -]{0,5}")), ChannelPlan));
    AudioFrequency = new QLineEdit(this);
    AudioFrequency->setObjectName(QStringLiteral("AudioFrequency"));
    // Every digit of "9.99" is required, so hasAcceptableInput stays false for "5.  " and
    // ReadyToSave refuses to save until the field reads like "5.50".
    AudioFrequency->setInputMask(QStringLiteral("9.99; "));
    TipusAudio = new QComboBox(this);
    TipusAudio->setObjectName(QStringLiteral("TipusAudio"));
    // The order matters: loading picks index 1 for "AM" and 0 for anything else, and saving writes
    // the current item's text.
    TipusAudio->addItems({QStringLiteral("FM"), QStringLiteral("AM")});
    InsertPos = new QSpinBox(this);
    InsertPos->setObjectName(QStringLiteral("InsertPos"));
    // The range goes beyond any channel count; the insert and delete handlers compare the position
    // with the grid and report an error.
    InsertPos->setRange(1, 999);
    InsertPos->setValue(1);
    InsertChannel = Button("InsertChannel", "&Insert", this);
    DeleteChannel = Button("DeleteChannel", "&Delete", this);
    SaveChannelPlan = Button("SaveChannelPlan", "Save &as", this);
    SaveChannelPlan->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));

    auto* planFields = new QGridLayout;
    planFields->addWidget(Caption("Channel Plan Name", this), 0, 0);
    planFields->addWidget(ChannelPlan, 1, 0);
    planFields->addWidget(Caption("Audio Mode", this), 0, 1);
    planFields->addWidget(TipusAudio, 1, 1);
    planFields->addWidget(Caption("Audio Frequency (MHz)", this), 0, 2);
    planFields->addWidget(AudioFrequency, 1, 2);
    planFields->addWidget(Caption("Position", this), 0, 4);
    planFields->addWidget(InsertPos, 1, 4);
    planFields->addWidget(Caption("Channels", this), 0, 5);
    planFields->addWidget(InsertChannel, 1, 5);
    planFields->addWidget(DeleteChannel, 1, 6);
    // The empty columns 3 and 7 take the spare width, keeping the plan fields, the channel buttons
    // and Save as apart.
    planFields->setColumnStretch(3, 1);
    planFields->setColumnStretch(7, 1);
    planFields->addWidget(SaveChannelPlan, 1, 8);

    const StatusPanel status = MakeStatusPanel(this, QStringLiteral("StatusLine"));
    StatusLine = status.line;

    auto* page = new QVBoxLayout(this);
    page->addLayout(planFields);
    page->addWidget(LlibreNou, 1);
    page->addWidget(status.panel);

    connect(InsertChannel, &QPushButton::clicked, this, [this] { InsertChannelClick(); });
    connect(DeleteChannel, &QPushButton::clicked, this, [this] { DeleteChannelClick(); });
    connect(SaveChannelPlan, &QPushButton::clicked, this, [this] { SaveChannelPlanClick(); });
}

void TChannelPlan::BuildShortcuts() {
    // Ctrl+S saves to the plan's own file and asks for a name only for a plan that has none;
    // Ctrl+Shift+S always asks.
    auto* save = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_S), this);
    connect(save, &QShortcut::activated, this, [this] { SaveChannelPlanFile(); });
    auto* saveAs = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), this);
    connect(saveAs, &QShortcut::activated, this, [this] { SaveChannelPlanClick(); });
}

void TChannelPlan::BuildGrid() {
    LlibreNou = new PlanGrid(this);
    LlibreNou->setObjectName(QStringLiteral("LlibreNou"));
    // The delegate asks the window through these callbacks, so what may be edited, and where an
    // edit goes, follow the window's current cell and rules.
    PlanCellHooks hooks{
        .isApplicable = [this](int column, int row) { return IsCellApplicable(column, row); },
        .isEditable = [this](int column, int row) { return IsCellEditable(column, row); },
        .currentRow = [this] { return currentRow_; },
        .editStarted = [this](int column, int row) { LlibreNouGetEditText(column, row); },
        .textEdited = [this](const std::string& text) { LlibreNouSetEditText(text); },
        .keyPressed = [this](char key) { return LlibreNouKeyPress(key); },
    };
    cells_ = new PlanCellDelegate(std::move(hooks), LlibreNou);
    LlibreNou->setItemDelegate(cells_);
}

void TChannelPlan::BuildMenus() {
    // Each menu gets a callback bound to its column; the row written is whichever row is current
    // when the item is chosen.
    auto choose = [this](int column) {
        return [this, column](const std::string& value) { ChooseMenuValue(column, value); };
    };
    Annex = BuildValueMenu(this, "Annex", kAnnexItems, choose(kSystemColumn));
    Modulacio = BuildValueMenu(this, "Modulacio", kModulationItems, choose(kModulationColumn));
    Atenuador = BuildValueMenu(this, "Atenuador", kAttenuatorItems, choose(kAttenuatorColumn));
}

void TChannelPlan::ConnectGrid() {
    // Grid presses are filtered first, so an open edit is ended, and possibly refused, before the
    // grid moves the current cell.
    LlibreNou->viewport()->installEventFilter(this);
    connect(LlibreNou, &QTableWidget::cellClicked, this,
            [this](int row, int column) { LlibreNouClick(column + 1, row + 1); });
    connect(LlibreNou, &QTableWidget::cellDoubleClicked, this,
            [this](int, int) { LlibreNouDblClick(); });
    connect(LlibreNou, &QTableWidget::currentCellChanged, this, [this](int row, int column) {
        // Qt sends -1 when there is no current cell, and that is not passed on.
        if (row >= 0 && column >= 0) {
            SetCurrentCell(column + 1, row + 1);
        }
    });
    connect(LlibreNou, &PlanGrid::editEnded, this,
            [this](bool committed) { EndKeyboardEdit(committed); });

    QHeaderView* captions = LlibreNou->horizontalHeader();
    // A caption counts as row 0: a press makes it current but pops no menu, as IsCellApplicable
    // refuses row 0, and a double click then toggles the whole column through LlibreNouDblClick.
    connect(captions, &QHeaderView::sectionPressed, this,
            [this](int section) { LlibreNouMouseDown(section + 1, 0, QCursor::pos()); });
    connect(captions, &QHeaderView::sectionClicked, this,
            [this](int section) { LlibreNouClick(section + 1, 0); });
    connect(captions, &QHeaderView::sectionDoubleClicked, this,
            [this](int) { LlibreNouDblClick(); });
    QHeaderView* numbers = LlibreNou->verticalHeader();
    // A row number reports column 0 and makes that row current.
    connect(numbers, &QHeaderView::sectionPressed, this,
            [this](int section) { LlibreNouMouseDown(0, section + 1, QCursor::pos()); });
    connect(numbers, &QHeaderView::sectionClicked, this,
            [this](int section) { LlibreNouClick(0, section + 1); });
}

void TChannelPlan::WatchHeaderControls() {
    ChannelPlan->installEventFilter(this);
    AudioFrequency->installEventFilter(this);
    TipusAudio->installEventFilter(this);
    // Typing after a save has to count as a change even though the focus never left the box.
    connect(ChannelPlan, &QLineEdit::textEdited, this, [this] { modified_ = true; });
    connect(AudioFrequency, &QLineEdit::textEdited, this, [this] { modified_ = true; });
    // activated fires only on a user's choice, not on setCurrentIndex during loading.
    connect(TipusAudio, &QComboBox::activated, this, [this] { modified_ = true; });
}

// Destroying the window hides it, and an edit still open would then end into handlers of an
// object that is half gone: nothing reaches them from here on.
TChannelPlan::~TChannelPlan() {
    LlibreNou->disconnect(this);
    LlibreNou->viewport()->removeEventFilter(this);
    for (QObject* control :
         {static_cast<QObject*>(ChannelPlan), static_cast<QObject*>(AudioFrequency),
          static_cast<QObject*>(TipusAudio)}) {
        control->removeEventFilter(this);
    }
}

bool TChannelPlan::eventFilter(QObject* watched, QEvent* event) {
    if (watched == LlibreNou->viewport() && event->type() == QEvent::MouseButtonPress) {
        // A bad edit found by this press keeps the current cell where it is: the press goes
        // no further (no new cell, no menu, no toggle).
        if (!FinishOpenEdit()) {
            return true;
        }
        const auto& press = static_cast<const QMouseEvent&>(*event);
        const PlanCell cell = LlibreNou->CellAtViewport(press.position().toPoint());
        LlibreNouMouseDown(cell.column, cell.row, press.globalPosition().toPoint());
    } else if (event->type() == QEvent::FocusIn) {
        // Returning to the window or closing a menu is not entering the control.
        const Qt::FocusReason reason = static_cast<const QFocusEvent&>(*event).reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            if (watched == ChannelPlan) {
                ChannelPlanEnter();
            } else if (watched == AudioFrequency) {
                AudioFrequencyEnter();
            } else if (watched == TipusAudio) {
                TipusAudioEnter();
            }
        }
    }
    // Unless it was refused above, the press still goes on to the grid, which then sets its own
    // current cell.
    return QDialog::eventFilter(watched, event);
}

void TChannelPlan::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous show and hide come from the window system, as on minimizing and restoring;
    // reloading the plan then would throw away unsaved edits.
    if (!event->spontaneous()) {
        FormShow();
    }
}

void TChannelPlan::hideEvent(QHideEvent* event) {
    QDialog::hideEvent(event);
    if (!event->spontaneous()) {
        FormHide();
    }
}

// Escape and the window's close both arrive here; when FormClose says no, the dialog stays open.
void TChannelPlan::reject() {
    if (FormClose()) {
        QDialog::reject();
    }
}

// Only records the path, and FormShow loads it. An empty path means a new plan with no file, so
// saving asks for a name.
void TChannelPlan::OpenPlan(const QString& path) {
    planPath_ = path;
    hasFile_ = !path.isEmpty();
}

void TChannelPlan::FormShow() {
    // A freshly shown plan starts unchanged; a new plan gets one default channel, audio 5.50 and
    // the name CH--.
    modified_ = false;
    if (hasFile_) {
        setWindowTitle(planPath_);
        ShowLoadedPlan();
    } else {
        LlibreNou->setRowCount(1);
        FillDefaultChannel(1);
        AudioFrequency->setText(QStringLiteral("5.50"));
        ChannelPlan->setText(QStringLiteral("CH--"));
    }
    LlibreNou->setFocus();
}

void TChannelPlan::FormHide() {
    if (host_.editorHidden) {
        host_.editorHidden();
    }
}

}  // namespace korvex
