/*
 * Builds and wires the group window. BuildControls creates the controls and the grid,
 * ConnectControls binds each button and the two double-clicks to its handler, and the helpers
 * below keep the list widgets in step with group_ and the library directory. Rows of the group
 * list follow the order of group_.Members(), so a row index can be passed to PlanGroup as a member
 * index. Controls are enabled in two sets, SetGroupButtons and SetLibraryControls, which the flows
 * switch as wholes.
 */
#include "groups/ui/group_editor_window.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>
#include <initializer_list>

#include "base/event_pump.h"
#include "base/ui/status_panel.h"
#include "groups/plan_library.h"
#include "plans/ui/plan_file_editing.h"

namespace korvex {
namespace {

QPushButton* Button(const char* name, const char* text, QWidget* parent) {
    auto* button = new QPushButton(QString::fromLatin1(text), parent);
    button->setObjectName(QString::fromLatin1(name));
    // With autoDefault off, a button that takes the focus does not become the one Enter presses.
    button->setAutoDefault(false);
    return button;
}

QListWidget* List(const char* name, QWidget* parent) {
    auto* list = new QListWidget(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->setMinimumSize(170, 260);
    return list;
}

QVBoxLayout* Column(std::initializer_list<QWidget*> widgets) {
    auto* column = new QVBoxLayout;
    for (QWidget* widget : widgets) {
        column->addWidget(widget);
    }
    return column;
}

void SetAllEnabled(std::initializer_list<QWidget*> controls, bool on) {
    for (QWidget* control : controls) {
        control->setEnabled(on);
    }
}

}  // namespace

TNewPlan::TNewPlan(Instrument& instrument, WorkDirectories dirs, QWidget* parent)
    : InstrumentWindow(instrument, dirs, parent), group_(std::move(dirs)) {
    setObjectName(QStringLiteral("NewPlan"));
    setWindowTitle(QStringLiteral("Channel Plan Group"));
    BuildControls();
    ConnectControls();
}

void TNewPlan::BuildControls() {
    Label2 = new QLabel(QStringLiteral("Channel Plan Group"), this);
    NomGroup = new QLineEdit(this);
    NomGroup->setObjectName(QStringLiteral("NomGroup"));
    NomGroup->setReadOnly(true);
    // The name field only shows the group name that the code sets; it neither takes input nor
    // takes the focus.
    NomGroup->setFocusPolicy(Qt::NoFocus);
    LlistatCanalitzacio = List("LlistatCanalitzacio", this);
    OpenGroup = Button("OpenGroup", "&Open", this);
    SaveGroup = Button("SaveGroup", "&Save", this);
    NewGroup = Button("NewGroup", "&New", this);
    EditarGroup = Button("EditarGroup", "&Edit", this);
    EsborrarGroup = Button("EsborrarGroup", "&Delete", this);
    RenameGroup = Button("RenameGroup", "&Rename", this);
    TransmitGroup = Button("TransmitGroup", "&Transmit", this);
    ReceiveGroup = Button("ReceiveGroup", "Re&ceive", this);
    SumaGroup = Button("SumaGroup", "<<", this);
    SumaLlibreria = Button("SumaLlibreria", ">>", this);
    Label1 = new QLabel(QStringLiteral("Channel Plan Library"), this);
    LlistatLlibreria = List("LlistatLlibreria", this);
    NovaLlibreria = Button("NovaLlibreria", "Ne&w", this);
    EditarLlibreria = Button("EditarLlibreria", "Ed&it", this);
    Button1 = Button("Button1", "De&lete", this);

    auto* groupButtons =
        Column({OpenGroup, SaveGroup, NewGroup, EditarGroup, EsborrarGroup, RenameGroup});
    groupButtons->addStretch();
    groupButtons->addWidget(TransmitGroup);
    groupButtons->addWidget(ReceiveGroup);

    auto* moveButtons = new QVBoxLayout;
    moveButtons->addStretch();
    moveButtons->addWidget(SumaGroup);
    moveButtons->addWidget(SumaLlibreria);
    moveButtons->addStretch();

    auto* libraryButtons = Column({NovaLlibreria, EditarLlibreria, Button1});
    libraryButtons->addStretch();

    // Both lists start on one line, their buttons beside them.
    auto* sides = new QGridLayout;
    sides->addWidget(Label2, 0, 0);
    sides->addWidget(NomGroup, 1, 0);
    sides->addWidget(LlistatCanalitzacio, 2, 0);
    sides->addLayout(groupButtons, 2, 1);
    sides->addLayout(moveButtons, 2, 2);
    sides->addWidget(Label1, 0, 3);
    sides->addWidget(LlistatLlibreria, 2, 3);
    sides->addLayout(libraryButtons, 2, 4);
    sides->setColumnStretch(0, 1);
    sides->setColumnStretch(3, 1);
    sides->setColumnMinimumWidth(2, 90);

    // Missatge is the panel's line, and SetStatus writes every status text into it.
    const StatusPanel status = MakeStatusPanel(this, QStringLiteral("Missatge"));
    Missatge = status.line;

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(sides);
    layout->addWidget(status.panel);
}

void TNewPlan::ConnectControls() {
    connect(LlistatCanalitzacio, &QListWidget::itemDoubleClicked, this,
            &TNewPlan::LlistatCanalitzacioDblClick);
    connect(LlistatLlibreria, &QListWidget::itemDoubleClicked, this,
            &TNewPlan::EditarLlibreriaClick);
    // EditarGroup shares the handler used for a double-click on the group list.
    const std::pair<QPushButton*, void (TNewPlan::*)()> handlers[] = {
        {OpenGroup, &TNewPlan::OpenGroupClick},
        {SaveGroup, &TNewPlan::SaveGroupClick},
        {NewGroup, &TNewPlan::NewGroupClick},
        {EditarGroup, &TNewPlan::LlistatCanalitzacioDblClick},
        {EsborrarGroup, &TNewPlan::EsborrarGroupClick},
        {RenameGroup, &TNewPlan::RenameGroupClick},
        {TransmitGroup, &TNewPlan::TransmitGroupClick},
        {ReceiveGroup, &TNewPlan::ReceiveGroupClick},
        {SumaGroup, &TNewPlan::SumaGroupClick},
        {SumaLlibreria, &TNewPlan::SumaLlibreriaClick},
        {NovaLlibreria, &TNewPlan::NovaLlibreriaClick},
        {EditarLlibreria, &TNewPlan::EditarLlibreriaClick},
        {Button1, &TNewPlan::Button1Click},
    };
    for (const auto& [button, handler] : handlers) {
        connect(button, &QPushButton::clicked, this, handler);
    }
    // The usual keys for a group file; they press the button, so they act only when it can.
    const std::pair<QKeySequence, QPushButton*> keys[] = {
        {QKeySequence(Qt::CTRL | Qt::Key_O), OpenGroup},
        {QKeySequence(Qt::CTRL | Qt::Key_S), SaveGroup},
    };
    for (const auto& [sequence, button] : keys) {
        // Each shortcut is owned by the window.
        connect(new QShortcut(sequence, this), &QShortcut::activated, button, &QPushButton::click);
    }
}

QString TNewPlan::Status() const {
    return Missatge->text();
}

void TNewPlan::SetStatus(const QString& text) {
    Missatge->setText(text);
}

void TNewPlan::SetOutcome(const std::string& text) {
    SetStatus(QString::fromStdString(text));
}

void TNewPlan::SetGroupButtons(bool on) {
    // SumaLlibreria belongs to the group set because it copies a selected member to the library.
    SetAllEnabled({SaveGroup, NewGroup, EditarGroup, EsborrarGroup, RenameGroup, TransmitGroup,
                   SumaLlibreria},
                  on);
}

void TNewPlan::SetLibraryControls(bool on) {
    // The group list and OpenGroup are in this set, so a flow locks them along with the library
    // controls.
    SetAllEnabled({LlistatCanalitzacio, LlistatLlibreria, NovaLlibreria, EditarLlibreria, SumaGroup,
                   OpenGroup, ReceiveGroup},
                  on);
}

void TNewPlan::ClearGroup() {
    group_.ClearGroup();
    ShowMembers();
}

// Clearing the group as the window means it: no member, no name, nothing to act on.
void TNewPlan::ForgetGroup() {
    ClearGroup();
    NomGroup->clear();
    SetGroupButtons(false);
}

void TNewPlan::ReadLibrary() {
    // The selected entry is found again by its exact text after the re-read. If it is gone, no
    // current item is set here.
    const QString selected = SelectedLibraryName();
    LlistatLlibreria->clear();
    for (const QString& name : LibraryPlanNames(dirs_.channelPlanDir)) {
        LlistatLlibreria->addItem(name);
    }
    const QList<QListWidgetItem*> same = LlistatLlibreria->findItems(selected, Qt::MatchExactly);
    if (!same.isEmpty()) {
        LlistatLlibreria->setCurrentItem(same.first());
    }
}

void TNewPlan::ShowMembers() {
    LlistatCanalitzacio->clear();
    for (const QString& name : group_.Members()) {
        LlistatCanalitzacio->addItem(name);
    }
}

void TNewPlan::SelectLastMember() {
    // With an empty group this is row -1, which leaves the group list without a current row.
    LlistatCanalitzacio->setCurrentRow(LlistatCanalitzacio->count() - 1);
}

void TNewPlan::SelectFirstLibraryEntry() {
    if (LlistatLlibreria->count() == 0) {
        // An empty library leaves nothing to add or edit, so both buttons are disabled.
        SumaGroup->setEnabled(false);
        EditarLlibreria->setEnabled(false);
    } else {
        LlistatLlibreria->setCurrentRow(0);
    }
}

// The names come from the list widget, so they are as current as the last ReadLibrary.
std::vector<QString> TNewPlan::LibraryNames() const {
    std::vector<QString> names;
    for (int row = 0; row < LlistatLlibreria->count(); ++row) {
        names.push_back(LlistatLlibreria->item(row)->text());
    }
    return names;
}

QString TNewPlan::SelectedLibraryName() const {
    const QListWidgetItem* item = LlistatLlibreria->currentItem();
    return item != nullptr ? item->text() : QString();
}

int TNewPlan::SelectedMember() const {
    // Returns -1 when no row is current, and every handler that takes a member checks for that.
    return LlistatCanalitzacio->currentRow();
}

PlanEditorHost TNewPlan::EditorHost() {
    // Hands the plan editor three callbacks into this window, in order: re-read the library,
    // enable the library's Edit button, and select the first library entry. The editor decides
    // when each one runs.
    return {[this] { ReadLibrary(); }, [this] { EditarLlibreria->setEnabled(true); },
            [this] { SelectFirstLibraryEntry(); }};
}

void TNewPlan::OpenPlanEditor(const QString& path) {
    EditPlan(path, EditorHost(), this, showModally_);
    ProcessPendingEvents();
}

}  // namespace korvex
