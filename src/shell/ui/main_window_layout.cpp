// The main window's controls and menus; its handlers are in main_window.cpp.
#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "shell/ui/main_window.h"
#include "shell/ui/svg_images.h"

namespace korvex {
namespace {

const QColor kClientGrey(0x9a, 0x9c, 0xa2);
// Text colour of the four value labels, set through their palette by ValueLabel.
const QColor kValueNavy(0x00, 0x00, 0x80);
// Fixed height of the raised panel; speed buttons sit at y 8 and are 41 high, so they end at 49
// and leave a margin inside it.
constexpr int kPanelHeight = 57;
// Buttons are placed 48 apart (x 8, 56, 104, 152), so each 37-wide button leaves 11 pixels before
// the next one.
const QSize kSpeedButtonSize(37, 41);
// The rendered logo pixmap and the Image1 label both use this size, so FormResize centres exactly
// the picture.
const QSize kLogoSize(432, 72);
// Where the right-hand captions stand while the values on their left leave them room.
constexpr int kRightCaptions = 432;
// Least space kept between the right edge of the left-hand values and the right-hand captions.
constexpr int kColumnGap = 8;

// A flat tool button at column x and the fixed top of 8; the hint serves as both tooltip and
// status tip, and the SVG is rendered at the 28 by 28 size it is shown at.
QToolButton* SpeedButton(const QString& name, const QString& hint, const QString& image, int x,
                         QWidget* panel) {
    auto* button = new QToolButton(panel);
    button->setObjectName(name);
    button->setGeometry(QRect(QPoint(x, 8), kSpeedButtonSize));
    button->setIcon(SvgIcon(image, QSize(28, 28)));
    button->setIconSize(QSize(28, 28));
    button->setAutoRaise(true);
    button->setToolTip(hint);
    button->setStatusTip(hint);
    return button;
}

QLabel* PanelLabel(const QString& name, const QString& text, int x, int y, QWidget* panel) {
    auto* label = new QLabel(text, panel);
    label->setObjectName(name);
    label->move(x, y);
    // Fits the label to its text, so the width that ValueColumn and RightEdge read later is the
    // text's real width.
    label->adjustSize();
    return label;
}

// The x of a column of values: its place, or just right of the wider caption where the
// platform's font makes the captions wider than the space left for them.
int ValueColumn(int x, std::initializer_list<const QLabel*> captions) {
    // Example: a caption at x 200 that is 100 wide ends at 300, so the column moves from 288 to
    // 304, four pixels past it; narrower captions leave x unchanged.
    for (const QLabel* caption : captions) {
        x = std::max(x, caption->x() + caption->width() + 4);
    }
    return x;
}

// Greatest x plus width among the labels, where the widest one ends; 0 for an empty list.
int RightEdge(std::initializer_list<const QLabel*> labels) {
    int edge = 0;
    for (const QLabel* label : labels) {
        edge = std::max(edge, label->x() + label->width());
    }
    return edge;
}

QLabel* ValueLabel(const QString& name, int x, int y, QWidget* panel) {
    // Starts as "--", the same text ShowIdentity shows when no instrument answers.
    QLabel* label = PanelLabel(name, QStringLiteral("--"), x, y, panel);
    QPalette navy = label->palette();
    navy.setColor(QPalette::WindowText, kValueNavy);
    label->setPalette(navy);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    // Sized again because the bold font is set after PanelLabel measured the text in the plain
    // one; without this the width would be too small for ArrangeIdentityColumns.
    label->adjustSize();
    return label;
}

// The action belongs to the widget it is added to; taking a QWidget lets the same helper put an
// item straight on the menu bar, as Config1 is.
QAction* MenuItem(const QString& name, const QString& caption, QWidget* menu) {
    auto* action = new QAction(caption, menu);
    action->setObjectName(name);
    menu->addAction(action);
    return action;
}

QMenu* Submenu(const QString& name, const QString& caption, QMenuBar* bar) {
    QMenu* menu = bar->addMenu(caption);
    menu->setObjectName(name);
    return menu;
}

// Items whose windows are not part of this program yet stay visible but disabled.
void Disable(std::initializer_list<QAction*> actions) {
    for (QAction* action : actions) {
        action->setEnabled(false);
    }
}

}  // namespace

// Builds the grey client with the logo and the identity panel, then the status bar, the main menu
// and the quick menu, connecting handlers as each part is built.
TMainWindow::TMainWindow(Instrument& instrument, QWidget* parent)
    : QMainWindow(parent), instrument_(instrument) {
    setObjectName(QStringLiteral("MainWindow"));
    // A blank title until FormCreate calls SetSimulatedInstrument, which names the simulated
    // instrument when that is in use.
    setWindowTitle(QStringLiteral("  "));
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("Client"));
    QPalette grey = client->palette();
    grey.setColor(QPalette::Window, kClientGrey);
    client->setPalette(grey);
    // Without auto-fill, the Window colour set in the palette would not be painted.
    client->setAutoFillBackground(true);
    setCentralWidget(client);

    Image1 = new QLabel(client);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(SvgPixmap(QStringLiteral(":/shell/images/logo.svg"), kLogoSize));
    Image1->resize(kLogoSize);
    BuildPanel(client);
    Image1->lower();  // the panel stays on top when the window is small

    StatusBar = statusBar();
    StatusBar->setObjectName(QStringLiteral("StatusBar"));
    SimulatedLabel = new QLabel(QStringLiteral("Simulated instrument"), StatusBar);
    SimulatedLabel->setObjectName(QStringLiteral("SimulatedLabel"));
    StatusBar->addPermanentWidget(SimulatedLabel);
    SimulatedLabel->hide();
    BuildMainMenu();
    BuildQuickMenu();
    // Without this, dragEnterEvent and dropEvent are never called.
    setAcceptDrops(true);
    // The window's size before FormCreate fills the screen and maximises it.
    resize(800, 600);
}

void TMainWindow::BuildPanel(QWidget* client) {
    Panel1 = new QFrame(client);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel1->setFixedHeight(kPanelHeight);
    QPalette face = Panel1->palette();  // the usual face colour, not the client's grey
    face.setColor(QPalette::Window, QApplication::palette().color(QPalette::Window));
    Panel1->setPalette(face);
    Panel1->setAutoFillBackground(true);
    // The panel is the only widget in the layout and is pinned to the top by the stretch below it;
    // Image1 stays out of the layout and is placed by FormResize.
    auto* layout = new QVBoxLayout(client);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Panel1);
    layout->addStretch();

    SpeedButton1 = SpeedButton(QStringLiteral("SpeedButton1"), QStringLiteral("Model"),
                               QStringLiteral(":/shell/images/model.svg"), 8, Panel1);
    BotoChannelPlan =
        SpeedButton(QStringLiteral("BotoChannelPlan"), QStringLiteral("Channel Plan Group"),
                    QStringLiteral(":/shell/images/channel_plan.svg"), 56, Panel1);
    BotoLoggers = SpeedButton(QStringLiteral("BotoLoggers"), QStringLiteral("Datalogger"),
                              QStringLiteral(":/shell/images/datalogger.svg"), 104, Panel1);
    BotoUpdate = SpeedButton(QStringLiteral("BotoUpdate"), QStringLiteral("UpGrade"),
                             QStringLiteral(":/shell/images/upgrade.svg"), 152, Panel1);
    // The first button repeats the connection attempt, which SpeedButton1Click skips while one is
    // already running.
    connect(SpeedButton1, &QToolButton::clicked, this, &TMainWindow::SpeedButton1Click);
    connect(BotoChannelPlan, &QToolButton::clicked, this, &TMainWindow::BotoChannelPlanClick);
    connect(BotoLoggers, &QToolButton::clicked, this, &TMainWindow::BotoLoggersClick);
    connect(BotoUpdate, &QToolButton::clicked, this, &TMainWindow::UpGradeFirmware1Click);

    NomModel = PanelLabel(QStringLiteral("NomModel"), QStringLiteral("Model:"), 200, 13, Panel1);
    SNumber =
        PanelLabel(QStringLiteral("SNumber"), QStringLiteral("Serial Number:"), 200, 36, Panel1);
    PxVersion = PanelLabel(QStringLiteral("PxVersion"), QStringLiteral("KORVEX-12 Version:"), 432,
                           16, Panel1);
    IOVersion = PanelLabel(QStringLiteral("IOVersion"), QStringLiteral("IO Interface Version:"),
                           432, 36, Panel1);
    // Values start at these columns; ArrangeIdentityColumns then moves them, and the right-hand
    // captions, past any caption or value that has grown.
    MMOD = ValueLabel(QStringLiteral("MMOD"), 288, 16, Panel1);
    SN = ValueLabel(QStringLiteral("SN"), 288, 36, Panel1);
    PXV = ValueLabel(QStringLiteral("PXV"), 556, 16, Panel1);
    IOV = ValueLabel(QStringLiteral("IOV"), 556, 36, Panel1);
    // Run once for the "--" placeholders; ShowIdentity runs it again after every new set of
    // values.
    ArrangeIdentityColumns();
}

// The right-hand column moves over as far as the values on its left need, so no value is ever
// drawn over a caption.
void TMainWindow::ArrangeIdentityColumns() {
    // Values on the left start at 288, or just past the wider of the Model and Serial Number
    // captions.
    const int leftValues = ValueColumn(288, {NomModel, SNumber});
    MMOD->move(leftValues, MMOD->y());
    SN->move(leftValues, SN->y());
    // Example: MMOD at 288 and 200 wide ends at 488; 488 + 8 - 432 = 64, so the right captions
    // move to 496 and their values to at least 620; short values give a negative number, which is
    // clamped to 0.
    const int shift = std::max(0, RightEdge({MMOD, SN}) + kColumnGap - kRightCaptions);
    PxVersion->move(kRightCaptions + shift, PxVersion->y());
    IOVersion->move(kRightCaptions + shift, IOVersion->y());
    // The right values take the same shift, or go further when a right caption is wider than the
    // room left before them.
    const int rightValues = ValueColumn(556 + shift, {PxVersion, IOVersion});
    PXV->move(rightValues, PXV->y());
    IOV->move(rightValues, IOV->y());
}

void TMainWindow::BuildMainMenu() {
    MenuPrincipal = menuBar();
    MenuPrincipal->setObjectName(QStringLiteral("MenuPrincipal"));

    // The captions read as they always have; "&" only underlines the Alt key of each.
    Model1 = Submenu(QStringLiteral("Model1"), QStringLiteral("&General"), MenuPrincipal);
    Model3 = MenuItem(QStringLiteral("Model3"), QStringLiteral("Model"), Model1);
    GeneralSettings1 =
        MenuItem(QStringLiteral("GeneralSettings1"), QStringLiteral("General Settings"), Model1);
    RecentFiles1 = Model1->addMenu(QStringLiteral("Recent Files"));
    RecentFiles1->setObjectName(QStringLiteral("RecentFiles1"));
    Model1->addSeparator();
    Exit3 = MenuItem(QStringLiteral("Exit3"), QStringLiteral("Exit"), Model1);
    Exit3->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));

    // An action placed straight on the menu bar, so clicking the ChannelPlan title opens the group
    // editor without any submenu.
    Config1 = MenuItem(QStringLiteral("Config1"), QStringLiteral("&ChannelPlan"), MenuPrincipal);

    Datalogger1 =
        Submenu(QStringLiteral("Datalogger1"), QStringLiteral("&Datalogger"), MenuPrincipal);
    OpenLoggerFile1 = MenuItem(QStringLiteral("OpenLoggerFile1"),
                               QStringLiteral("Open Logger File"), Datalogger1);
    OpenLoggerFile1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    ReceiveLogger1 =
        MenuItem(QStringLiteral("ReceiveLogger1"), QStringLiteral("Receive Logger"), Datalogger1);

    UpGradeFiles1 =
        Submenu(QStringLiteral("UpGradeFiles1"), QStringLiteral("&UpGrade"), MenuPrincipal);
    Add1 = MenuItem(QStringLiteral("Add1"), QStringLiteral("Add Upgrade File"), UpGradeFiles1);
    UpGradeFirmware1 = MenuItem(QStringLiteral("UpGradeFirmware1"),
                                QStringLiteral("UpGrade Firmware"), UpGradeFiles1);
    N1 = UpGradeFiles1->addSeparator();
    N1->setObjectName(QStringLiteral("N1"));
    // The doubled ampersand draws one literal ampersand instead of marking an Alt key.
    SetTime =
        MenuItem(QStringLiteral("SetTime"), QStringLiteral("Set Date && Time "), UpGradeFiles1);
    About1 = MenuItem(QStringLiteral("About1"), QStringLiteral("About"), UpGradeFiles1);

    Disable({Model3});
    connect(Model1, &QMenu::aboutToShow, this, &TMainWindow::FillRecentFiles);
    // The first fill runs now, so Recent Files is already disabled when every list is empty,
    // before General is ever opened.
    FillRecentFiles();
    connect(Model3, &QAction::triggered, this, &TMainWindow::Model2Click);
    connect(Config1, &QAction::triggered, this, &TMainWindow::BotoChannelPlanClick);
    connect(ReceiveLogger1, &QAction::triggered, this, &TMainWindow::BotoLoggersClick);
    connect(GeneralSettings1, &QAction::triggered, this, &TMainWindow::GeneralSettings1Click);
    // Both Exit items close the window, which runs closeEvent and so closes the HID link.
    connect(Exit3, &QAction::triggered, this, &TMainWindow::close);
    connect(OpenLoggerFile1, &QAction::triggered, this, &TMainWindow::OpenLoggerFile1Click);
    connect(Add1, &QAction::triggered, this, &TMainWindow::Add1Click);
    connect(UpGradeFirmware1, &QAction::triggered, this, &TMainWindow::UpGradeFirmware1Click);
    connect(SetTime, &QAction::triggered, this, &TMainWindow::SetTimeClick);
    connect(About1, &QAction::triggered, this, &TMainWindow::About1Click);
}

void TMainWindow::BuildQuickMenu() {
    // Parented to the window but placed on no menu bar; MenuFlotant pops it up at the pointer on a
    // right click.
    MenuRapid = new QMenu(this);
    MenuRapid->setObjectName(QStringLiteral("MenuRapid"));
    Model2 = MenuItem(QStringLiteral("Model2"), QStringLiteral("Model"), MenuRapid);
    ChannelPlan2 =
        MenuItem(QStringLiteral("ChannelPlan2"), QStringLiteral("Channel Plan"), MenuRapid);
    DataloggerFile1 =
        MenuItem(QStringLiteral("DataloggerFile1"), QStringLiteral("Datalogger File"), MenuRapid);
    DataloggerIndex1 =
        MenuItem(QStringLiteral("DataloggerIndex1"), QStringLiteral("Datalogger Index"), MenuRapid);
    UpGradeDevice1 =
        MenuItem(QStringLiteral("UpGradeDevice1"), QStringLiteral("UpGrade Device"), MenuRapid);
    Exit2 = MenuItem(QStringLiteral("Exit2"), QStringLiteral("Exit"), MenuRapid);

    // Quick-menu items run the same handlers as their main-menu or speed-button counterparts;
    // unlike Model3 in General, Model2 is left enabled.
    connect(Model2, &QAction::triggered, this, &TMainWindow::Model2Click);
    connect(ChannelPlan2, &QAction::triggered, this, &TMainWindow::BotoChannelPlanClick);
    connect(DataloggerFile1, &QAction::triggered, this, &TMainWindow::OpenLoggerFile1Click);
    connect(DataloggerIndex1, &QAction::triggered, this, &TMainWindow::BotoLoggersClick);
    connect(UpGradeDevice1, &QAction::triggered, this, &TMainWindow::UpGradeFirmware1Click);
    connect(Exit2, &QAction::triggered, this, &TMainWindow::close);
}

}  // namespace korvex
