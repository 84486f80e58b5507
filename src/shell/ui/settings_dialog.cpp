/*
 * Edits four directory settings through an array of boxes, each tying a line edit to a Settings
 * member and a working copy. A non-spontaneous show loads every copy from CurrentSettings. Change
 * validates its box and then offers the folder chooser. OK replaces invalid text with the current
 * setting and writes "st.stg" from the copies. Only then does it store the copies and save the
 * program's own file.
 */
#include "shell/ui/settings_dialog.h"

#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "base/error_table.h"
#include "base/file_utils.h"
#include "base/program_settings.h"
#include "base/prompts.h"
#include "base/settings_file.h"
#include "shell/ui/dialog_buttons.h"
#include "shell/ui/modal_result.h"

namespace korvex {
namespace {

QString NormalisedDirectory(const QString& text) {
    // A relative path is made absolute against the current directory and "." and ".." parts are
    // removed, e.g. "plans/../fw" becomes the absolute "fw" folder.
    return QDir::toNativeSeparators(QDir::cleanPath(QDir(text).absolutePath()));
}

}  // namespace

TPortComunicacio::TPortComunicacio(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("PortComunicacio"));
    setWindowTitle(QStringLiteral("General Settings"));
    Library = MakeGroup(QStringLiteral("Library"), QStringLiteral("Channel Plan Files"),
                        QStringLiteral("Label4"), Label4, Directory1, QStringLiteral("Directory1"),
                        CanviChannelPlan, QStringLiteral("CanviChannelPlan"));
    Firmware = MakeGroup(QStringLiteral("Firmware"), QStringLiteral("Firmware Files"),
                         QStringLiteral("Label5"), Label5, Directory2, QStringLiteral("Directory2"),
                         CanviFirmware, QStringLiteral("CanviFirmware"));
    Temporary =
        MakeGroup(QStringLiteral("Temporary"), QStringLiteral("Temporary Files"),
                  QStringLiteral("Label1"), Label1, Directory3, QStringLiteral("Directory3"),
                  CanviTemporal, QStringLiteral("CanviTemporal"));
    Loggers =
        MakeGroup(QStringLiteral("Loggers"), QStringLiteral("Logger Files"),
                  QStringLiteral("LoggersLabel"), LoggersLabel, LoggersDirectory,
                  QStringLiteral("LoggersDirectory"), CanviLoggers, QStringLiteral("CanviLoggers"));
    const OkCancelButtons buttons = MakeOkCancelButtons(this);
    Button1 = buttons.ok;
    Button2 = buttons.cancel;

    // The order must match the Change handlers, which pick boxes by index, and Button1Click, which
    // writes indexes 0 to 2 to "st.stg".
    boxes_[0] = {Directory1, &Settings::channelPlanDir, {}};
    boxes_[1] = {Directory2, &Settings::firmwareDir, {}};
    boxes_[2] = {Directory3, &Settings::tempDir, {}};
    boxes_[3] = {LoggersDirectory, &Settings::loggersDir, {}};
    connect(CanviChannelPlan, &QPushButton::clicked, this,
            &TPortComunicacio::CanviChannelPlanClick);
    connect(CanviFirmware, &QPushButton::clicked, this, &TPortComunicacio::Button7Click);
    connect(CanviTemporal, &QPushButton::clicked, this, &TPortComunicacio::Button8Click);
    connect(CanviLoggers, &QPushButton::clicked, this, &TPortComunicacio::CanviLoggersClick);
    connect(Button1, &QPushButton::clicked, this, &TPortComunicacio::Button1Click);
    connect(Button2, &QPushButton::clicked, this, [this] { done(kModalCancel); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Library);
    layout->addWidget(Firmware);
    layout->addWidget(Temporary);
    layout->addWidget(Loggers);
    layout->addLayout(buttons.row);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

QGroupBox* TPortComunicacio::MakeGroup(const QString& name, const QString& caption,
                                       const QString& labelName, QLabel*& label, QLineEdit*& edit,
                                       const QString& editName, QPushButton*& change,
                                       const QString& changeName) {
    auto* group = new QGroupBox(caption, this);
    group->setObjectName(name);
    label = new QLabel(QStringLiteral("Directory"), group);
    label->setObjectName(labelName);
    edit = new QLineEdit(group);
    edit->setObjectName(editName);
    edit->setMinimumWidth(360);
    change = new QPushButton(QStringLiteral("Change"), group);
    change->setObjectName(changeName);
    auto* row = new QHBoxLayout(group);
    row->addWidget(label);
    row->addWidget(edit, 1);
    row->addWidget(change);
    return group;
}

void TPortComunicacio::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A spontaneous show from the window system, such as restoring from minimised, keeps the
    // user's unsaved edits instead of reloading them.
    if (!event->spontaneous()) {
        FormShow();
    }
}

void TPortComunicacio::FormShow() {
    const Settings& settings = CurrentSettings();
    // The port is not edited here; it is kept so the rewritten "st.stg" carries the current port.
    portCopy_ = settings.portName;
    for (DirectoryBox& box : boxes_) {
        TakeSetting(box);
    }
}

void TPortComunicacio::CanviChannelPlanClick() {
    ChangeDirectory(boxes_[0]);
}

void TPortComunicacio::Button7Click() {
    ChangeDirectory(boxes_[1]);
}

void TPortComunicacio::Button8Click() {
    ChangeDirectory(boxes_[2]);
}

void TPortComunicacio::CanviLoggersClick() {
    ChangeDirectory(boxes_[3]);
}

void TPortComunicacio::Button1Click() {
    for (DirectoryBox& box : boxes_) {
        // An empty or missing directory is not rejected; its box silently reverts to the current
        // setting.
        if (!CheckBox(box)) {
            TakeSetting(box);
        }
    }
    Settings& settings = CurrentSettings();
    const QString path = JoinPath(settings.startDir, QLatin1String(kSettingsFileName));
    if (!WriteSettingsFile(path, portCopy_, boxes_[0].copy, boxes_[1].copy, boxes_[2].copy)) {
        // The dialog stays open so the choices are not lost; Cancel leaves without saving.
        ShowError(err::kUnableToSaveFile);
        return;
    }
    // The copies reach CurrentSettings only after "st.stg" is written, so a failed write leaves
    // the settings as they were.
    for (DirectoryBox& box : boxes_) {
        settings.*box.setting = box.copy;
    }
    // "st.stg" keeps its eight lines: the loggers folder lives in the program's own file.
    if (!SaveProgramSettings()) {
        // By this point "st.stg" and CurrentSettings already hold the new folders, and the dialog
        // stays open.
        ShowError(err::kUnableToSaveFile);
        return;
    }
    done(kModalOk);
}

bool TPortComunicacio::CheckBox(DirectoryBox& box) {
    const QString text = box.edit->text();
    // An empty text, a missing path or a path to a file all count as invalid and leave copy
    // untouched.
    if (text.isEmpty() || !QFileInfo(text).isDir()) {
        return false;
    }
    // The box shows the normalised form, e.g. "C:/plans/" reads back as "C:\plans" on Windows.
    box.copy = NormalisedDirectory(text);
    box.edit->setText(box.copy);
    return true;
}

void TPortComunicacio::TakeSetting(DirectoryBox& box) {
    box.copy = CurrentSettings().*box.setting;
    box.edit->setText(box.copy);
}

void TPortComunicacio::ChangeDirectory(DirectoryBox& box) {
    Settings& settings = CurrentSettings();
    if (!CheckBox(box)) {
        // Invalid text resets this setting in CurrentSettings to startDir before the chooser
        // opens, even if the user then cancels.
        settings.*box.setting = settings.startDir;
        TakeSetting(box);
    }
    const std::optional<QString> chosen = UserPrompts().ChooseFolder(box.edit->text());
    if (!chosen) {
        return;
    }
    box.edit->setText(*chosen);
    // A chosen folder that fails the check falls back to the stored setting.
    if (!CheckBox(box)) {
        TakeSetting(box);
    }
}

}  // namespace korvex
