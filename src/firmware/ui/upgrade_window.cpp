/*
 * Builds the fixed-size Upgrade Files dialog: a framed area holding the version list, a hidden
 * file-name list, the Delete Channels Plan box and the Upgrade button, above a status panel.
 * FillVersionList fills both lists row by row from the firmware folder, so row N of the visible
 * list stands for the file at row N of the hidden one. MarkInstalledVersion relies on that pairing
 * to mark the version the instrument reports. FormShow fills the lists and releases the connection
 * lock when there are no files; otherwise it reads the installed version. busy_ keeps Upgrade
 * disabled while an upgrade runs.
 */
#include "firmware/ui/upgrade_window.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "base/error_table.h"
#include "base/show_error.h"
#include "base/ui/status_panel.h"
#include "base/ui/window_colour.h"
#include "firmware/upgrade_files.h"
#include "link/instrument.h"

namespace korvex {
namespace {

// The dialog's fixed size in pixels, passed to setFixedSize.
constexpr int kClientWidth = 379;
constexpr int kClientHeight = 208;

}  // namespace

TUpGradeFiles::TUpGradeFiles(Instrument& instrument, WorkDirectories dirs,
                             ConnectLockSetter setConnectLock, QWidget* parent)
    : InstrumentWindow(instrument, std::move(dirs), parent),
      setConnectLock_(std::move(setConnectLock)) {
    // A null setter is replaced by a no-op, so every later call can run without a check.
    if (!setConnectLock_) {
        setConnectLock_ = [](bool) {};
    }
    setObjectName(QStringLiteral("UpGradeFiles"));
    setWindowTitle(QStringLiteral("Upgrade Files"));
    // A dialog frame: a title and a close box, no resizing.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(kClientWidth, kClientHeight);
    PaintWindowColour(*this);
    BuildControls();
    // A double-click on a version and the Upgrade button both start an upgrade through their
    // handlers.
    connect(LlistatVersions, &QListWidget::itemDoubleClicked, this,
            &TUpGradeFiles::LlistatVersionsDblClick);
    connect(Enviar, &QPushButton::clicked, this, &TUpGradeFiles::EnviarClick);
}

void TUpGradeFiles::BuildControls() {
    Bevel1 = new QFrame(this);
    Bevel1->setObjectName(QStringLiteral("Bevel1"));
    Bevel1->setFrameStyle(QFrame::Box | QFrame::Sunken);
    Label2 = new QLabel(QStringLiteral("Firmware Files:"), Bevel1);
    Label2->setObjectName(QStringLiteral("Label2"));
    LlistatVersions = new QListWidget(Bevel1);
    LlistatVersions->setObjectName(QStringLiteral("LlistatVersions"));
    // The installed version's mark fits the line, so no entry needs more room than its text.
    const int markSize = LlistatVersions->fontMetrics().height() - 2;
    LlistatVersions->setIconSize(QSize(markSize, markSize));
    LlistatFitxers = new QListWidget(Bevel1);
    LlistatFitxers->setObjectName(QStringLiteral("LlistatFitxers"));
    // Holds only the file names, which the visible version entries do not show.
    LlistatFitxers->hide();
    Label1 = new QLabel(Bevel1);
    Label1->setObjectName(QStringLiteral("Label1"));
    DelChannels = new QCheckBox(QStringLiteral("Delete Channels Plan"), Bevel1);
    DelChannels->setObjectName(QStringLiteral("DelChannels"));
    Enviar = new QPushButton(QStringLiteral("Upgrade"), Bevel1);
    Enviar->setObjectName(QStringLiteral("Enviar"));
    // Without auto-default, a focused Upgrade button does not become the dialog's default, so
    // Enter alone does not press it.
    Enviar->setAutoDefault(false);

    auto* choices = new QVBoxLayout;
    choices->addWidget(Label1);
    choices->addStretch();
    choices->addWidget(DelChannels);
    choices->addSpacing(8);
    choices->addWidget(Enviar, 0, Qt::AlignHCenter);
    auto* inside = new QGridLayout(Bevel1);
    inside->addWidget(Label2, 0, 0);
    inside->addWidget(LlistatVersions, 1, 0);
    inside->addLayout(choices, 1, 1);
    // The version list's column takes all extra width; the choices column keeps its natural size.
    inside->setColumnStretch(0, 1);

    const StatusPanel status = MakeStatusPanel(this, QStringLiteral("Note"));
    Panel1 = status.panel;
    Note = status.line;
    Note->setAlignment(Qt::AlignCenter);

    auto* layout = new QVBoxLayout(this);
    // The stretch of 1 gives the framed area all extra height, so the status panel keeps its size.
    layout->addWidget(Bevel1, 1);
    layout->addWidget(Panel1);
}

bool TUpGradeFiles::FillVersionList() {
    // Both lists are cleared together so that their rows stay paired.
    LlistatFitxers->clear();
    LlistatVersions->clear();
    for (const UpgradeFile& file : ListUpgradeFiles(dirs_.firmwareDir)) {
        LlistatFitxers->addItem(file.fileName);
        LlistatVersions->addItem(file.versionEntry);
    }
    // Selects the last row. Example: 3 files select row 2, and an empty list gives -1, which
    // clears the selection.
    LlistatVersions->setCurrentRow(LlistatVersions->count() - 1);
    MarkInstalledVersion();
    // Nothing to choose, nothing to send; a file added later brings both back.
    const bool found = LlistatVersions->count() > 0;
    LlistatVersions->setEnabled(found);
    // busy_ keeps the button off while an upgrade runs, even when the list is refilled during it.
    Enviar->setEnabled(found && !busy_);
    return found;
}

void TUpGradeFiles::FormShow() {
    LlistatFitxers->hide();
    SetNote(QStringLiteral("Status : Ready"));
    if (!FillVersionList()) {
        ShowError(err::kNoUpgradeFiles);
        // With no files there is nothing to upgrade, so the connection lock is released.
        setConnectLock_(false);
        return;
    }
    ReadInstalledVersion();
}

void TUpGradeFiles::ReadInstalledVersion() {
    // Without an instrument found there is nothing to ask, and no reason for a message.
    installedVersion_.clear();
    // The instrument is asked only when its HID port is open; otherwise installedVersion_ stays
    // empty.
    if (instrument_.Hid().Port().IsOpen()) {
        installedVersion_ = QString::fromLatin1(instrument_.Identify().ReadMainVersion());
    }
    MarkInstalledVersion();
}

// The entries keep their text; the installed one is set in bold with a check mark and says
// what it is in its tooltip. The others get an empty mark, so all texts stay in line.
void TUpGradeFiles::MarkInstalledVersion() {
    const QIcon installedMark = style()->standardIcon(QStyle::SP_DialogApplyButton);
    // A transparent pixmap of the icon size gives unmarked entries the same indent as the marked
    // one.
    QPixmap blank(LlistatVersions->iconSize());
    blank.fill(Qt::transparent);
    // Runs only over rows that both lists have, so a length mismatch never reads past either list.
    for (int row = 0; row < LlistatVersions->count() && row < LlistatFitxers->count(); ++row) {
        QListWidgetItem* entry = LlistatVersions->item(row);
        const bool installed =
            IsInstalledVersion(LlistatFitxers->item(row)->text(), installedVersion_);
        QFont font = entry->font();
        font.setBold(installed);
        entry->setFont(font);
        entry->setIcon(installed ? installedMark : QIcon(blank));
        // The tooltip is cleared on the other rows, so after a refresh only the version now
        // installed keeps it.
        entry->setToolTip(installed ? QStringLiteral("The version the instrument runs")
                                    : QString());
    }
}

void TUpGradeFiles::SetNote(const QString& text) {
    Note->setText(text);
}

}  // namespace korvex
