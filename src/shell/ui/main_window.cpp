#include "shell/ui/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPixmap>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>

#include "base/error_table.h"
#include "base/event_pump.h"
#include "base/file_utils.h"
#include "base/outcome_text.h"
#include "base/prompts.h"
#include "base/settings.h"
#include "base/wait.h"
#include "firmware/ui/upgrade_window.h"
#include "groups/ui/group_editor_window.h"
#include "loggers/ui/logger_index_window.h"
#include "loggers/ui/logger_view.h"
#include "shell/ui/about_box.h"
#include "shell/ui/model_dialog.h"
#include "shell/ui/settings_dialog.h"
#include "shell/ui/svg_images.h"
#include "simulator/simulation.h"

namespace korvex {
namespace {

// Values longer than this are cut with an ellipsis and shown whole in their tooltip; it leaves
// room for the model with a long suffix and for a long serial number.
constexpr int kMaxValueWidth = 240;

// An answer as it can be drawn: control characters would show as boxes (or worse), so each
// becomes a blank.
QString DisplayText(const std::string& value) {
    QString text = QString::fromLatin1(value);
    for (QChar& character : text) {
        if (character.category() == QChar::Other_Control) {
            character = QLatin1Char(' ');
        }
    }
    return text.trimmed();
}

void ShowValue(QLabel* label, const std::string& value) {
    const QString text = DisplayText(value);
    const QString shown = label->fontMetrics().elidedText(text, Qt::ElideRight, kMaxValueWidth);
    label->setText(shown);
    label->setToolTip(shown == text ? QString() : text);
    label->adjustSize();
}

}  // namespace

void TMainWindow::FormCreate(const QString& programDir, const QStringList& arguments) {
    LoadSettingsFromArguments(arguments, programDir);
    SetSimulatedInstrument(CurrentSettings().simulated);
    connectLock_ = false;
    FormResize();
    // Filling the screen first also covers desktops without a window manager to maximise.
    setGeometry(screen()->availableGeometry());
    showMaximized();
    // The first attempt runs from the event loop, so the window is on screen while it waits.
    QTimer::singleShot(0, this, &TMainWindow::SpeedButton1Click);
    LoadApplicationIcon();
}

void TMainWindow::FormResize() {
    const QRect outer = frameGeometry();
    const QSize picture = Image1->size();
    Image1->move(outer.width() / 2 - picture.width() / 2,
                 outer.height() / 2 - picture.height() / 2 - 50);
}

bool TMainWindow::Connect() {
    WaitSeconds(0.3);
    if (connectLock_) {
        return true;
    }
    ProcessPendingEvents();
    const int attempt = ++connectAttempts_;
    ++runningAttempts_;
    const std::optional<InstrumentIdentity> identity = instrument_.Identify().ConnectInstrument();
    --runningAttempts_;
    // A newer attempt, started by "Proceed" on a restart prompt raised inside this one, has
    // shown fresher values than the ones this attempt read around the failure.
    if (attempt == connectAttempts_) {
        ShowIdentity(identity);
    }
    return identity.has_value();
}

void TMainWindow::ConnectAfterRestart() {
    // Dashes alone would not tell the technician that the instrument was looked for.
    if (!Connect()) {
        ShowOutcome(ErrorText(err::kEquipmentNotFound).value_or(std::string()));
    }
}

void TMainWindow::SpeedButton1Click() {
    // A second search under a running attempt would take its answers away from it: the
    // running attempt already answers the press.
    if (runningAttempts_ > 0) {
        return;
    }
    Connect();
}

void TMainWindow::MenuFlotant(Qt::MouseButton button, const QPoint& globalPosition) {
    if (button == Qt::RightButton) {
        MenuRapid->popup(globalPosition);
    }
}

void TMainWindow::BotoChannelPlanClick() {
    RunGroupEditor(QString());
}

void TMainWindow::RunGroupEditor(const QString& groupFile) {
    TNewPlan groupEditor(instrument_, CurrentSettings(), this);
    groupEditor.OpenGroupWhenShown(groupFile);
    groupEditor.SetShowModally(showModally_);
    ReadIdentityAfterChanges(groupEditor);
    showModally_(groupEditor);
}

void TMainWindow::ReadIdentityAfterChanges(InstrumentWindow& window) {
    window.SetInstrumentChanged([this] { Connect(); });
}

void TMainWindow::BotoLoggersClick() {
    TResumLogger loggers(instrument_, CurrentSettings(), this);
    loggers.SetShowModally(showModally_);
    showModally_(loggers);
}

void TMainWindow::UpGradeFirmware1Click() {
    TUpGradeFiles upgrade(
        instrument_, CurrentSettings(), [this](bool locked) { SetConnectLock(locked); }, this);
    if (!upgrade.FillVersionList()) {
        ShowError(err::kNoUpgradeFiles);
        return;
    }
    upgradeWindow_ = &upgrade;
    upgrade.SetShowModally(showModally_);
    ReadIdentityAfterChanges(upgrade);
    showModally_(upgrade);
    upgradeWindow_ = nullptr;
}

void TMainWindow::Add1Click() {
    FileDialogOptions options;
    options.title = QStringLiteral("Add Upgrade File");
    options.directory = JoinPath(CurrentSettings().firmwareDir, QString());
    options.filter = QStringLiteral("Korvex-12 (*.kv12)");
    options.kind = FileKind::Upgrade;
    if (const std::optional<QString> chosen = ChooseFileToOpen(options)) {
        AddUpgradeFile(*chosen);
    }
}

void TMainWindow::OpenLoggerFile1Click() {
    const Settings& settings = CurrentSettings();
    const std::optional<QString> chosen =
        ChooseFileToOpen({.title = QStringLiteral("Open a Logger File"),
                          .directory = settings.startDir,
                          .fileName = QStringLiteral("*.log"),
                          .filter = QStringLiteral("Logger files (*.log)"),
                          .defaultSuffix = QStringLiteral("log"),
                          .kind = FileKind::Logger});
    if (chosen && !chosen->isEmpty()) {
        OpenLoggerFile(*chosen);
    }
}

void TMainWindow::SetSimulatedInstrument(bool simulated) {
    SimulatedLabel->setVisible(simulated);
    setWindowTitle(simulated ? QStringLiteral("KORVEX-12 - simulated instrument")
                             : QStringLiteral("  "));
}

void TMainWindow::SetTimeClick() {
    const QDateTime now = QDateTime::currentDateTime();
    // The link shows its own message when the instrument refuses.
    if (instrument_.Commands().SetInstrumentClock(now)) {
        ShowOutcome(ClockSetText(now));
        Connect();
    }
}

void TMainWindow::ShowOutcome(const std::string& text) {
    StatusBar->showMessage(QString::fromStdString(text));
}

void TMainWindow::BringToFront() {
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
    // A working window open over the main window is what the technician was using.
    if (QWidget* modal = QApplication::activeModalWidget()) {
        modal->raise();
        modal->activateWindow();
    }
}

void TMainWindow::About1Click() {
    TAboutZQ010 about(this);
    about.exec();
}

void TMainWindow::Model2Click() {
    TModel model(this);
    model.exec();
}

void TMainWindow::GeneralSettings1Click() {
    TPortComunicacio settings(this);
    settings.exec();
}

void TMainWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    FormResize();
}

void TMainWindow::closeEvent(QCloseEvent* event) {
    instrument_.Hid().CloseHid();
    QMainWindow::closeEvent(event);
}

void TMainWindow::mousePressEvent(QMouseEvent* event) {
    MenuFlotant(event->button(), event->globalPosition().toPoint());
    QMainWindow::mousePressEvent(event);
}

void TMainWindow::ShowIdentity(const std::optional<InstrumentIdentity>& identity) {
    if (!identity) {
        for (QLabel* label : {MMOD, PXV, IOV, SN}) {
            ShowValue(label, "--");
        }
    } else {
        ShowValue(MMOD, identity->model);
        ShowValue(PXV, identity->mainVersion);
        ShowValue(IOV, identity->interfaceVersion);
        ShowValue(SN, identity->serialNumber);
    }
    ArrangeIdentityColumns();
}

void TMainWindow::LoadApplicationIcon() {
    QPixmap picture;
    if (picture.load(QStringLiteral("ZQ-010.ICO"))) {
        QApplication::setWindowIcon(QIcon(picture));
    } else {
        QApplication::setWindowIcon(
            SvgIcon(QStringLiteral(":/shell/images/icon.svg"), QSize(64, 64)));
    }
}

}  // namespace korvex
