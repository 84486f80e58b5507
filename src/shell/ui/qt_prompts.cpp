/*
 * Implements the prompts as modal Qt dialogs parented to the active window. Every message box goes
 * through RunBox, which applies the icon, buttons and default button. Each answer method maps the
 * pressed standard button to Answer or bool, and any result it does not name counts as Cancel or
 * no. File prompts share RunFileDialog, and ChooseFolder runs the program's folder chooser.
 */
#include "shell/ui/qt_prompts.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>

#include "shell/ui/folder_chooser.h"
#include "shell/ui/modal_result.h"

namespace korvex {
namespace {

// Texts are 8-bit.
QString DisplayText(const std::string& text) {
    // Latin-1 turns each byte into one character, so no byte fails to convert.
    return QString::fromLatin1(ReadableText(text));
}

QMessageBox::StandardButton RunBox(QMessageBox::Icon icon, const std::string& caption,
                                   const std::string& text, QMessageBox::StandardButtons buttons,
                                   QMessageBox::StandardButton defaultButton) {
    QMessageBox box(icon, QString::fromLatin1(caption), DisplayText(text), buttons,
                    QApplication::activeWindow());
    box.setDefaultButton(defaultButton);
    // exec returns the value of the clicked standard button, hence the cast.
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

std::optional<QString> RunFileDialog(const FileDialogOptions& options,
                                     QFileDialog::AcceptMode mode) {
    QFileDialog dialog(QApplication::activeWindow(), options.title, options.directory,
                       options.filter);
    dialog.setAcceptMode(mode);
    // Open mode accepts only an existing file; save mode also accepts a new name.
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile
                                                       : QFileDialog::AnyFile);
    // The suffix is appended only when the typed name has none.
    dialog.setDefaultSuffix(options.defaultSuffix);
    if (!options.fileName.isEmpty()) {
        dialog.selectFile(options.fileName);
    }
    // Cancelling and an accepted dialog with no selection both give nullopt, so callers handle a
    // single "no file" case.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    // Only the first selection is used, e.g. "C:/data/a.cfg" comes back as "C:\data\a.cfg" on
    // Windows.
    return QDir::toNativeSeparators(dialog.selectedFiles().constFirst());
}

}  // namespace

void QtPrompts::MessageBox(const std::string& caption, const std::string& text, MessageIcon icon) {
    RunBox(icon == MessageIcon::Information ? QMessageBox::Information : QMessageBox::Critical,
           caption, text, QMessageBox::Ok, QMessageBox::Ok);
}

Answer QtPrompts::AskYesNoCancel(const std::string& caption, const std::string& text) {
    switch (RunBox(QMessageBox::Question, caption, text,
                   QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes)) {
        case QMessageBox::Yes:
            return Answer::Yes;
        case QMessageBox::No:
            return Answer::No;
        default:
            return Answer::Cancel;
    }
}

bool QtPrompts::AskYesNo(const std::string& caption, const std::string& text, bool yesIsDefault) {
    return RunBox(QMessageBox::Question, caption, text, QMessageBox::Yes | QMessageBox::No,
                  yesIsDefault ? QMessageBox::Yes : QMessageBox::No) == QMessageBox::Yes;
}

Answer QtPrompts::AskSaveChanges(const std::string& caption, const std::string& text) {
    switch (RunBox(QMessageBox::Question, caption, text,
                   QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel,
                   QMessageBox::Save)) {
        // Save maps to Yes and Discard to No, so callers handle this exactly like AskYesNoCancel.
        case QMessageBox::Save:
            return Answer::Yes;
        case QMessageBox::Discard:
            return Answer::No;
        default:
            return Answer::Cancel;
    }
}

bool QtPrompts::ConfirmWarning(const std::string& caption, const std::string& text) {
    return RunBox(QMessageBox::Warning, caption, text, QMessageBox::Ok | QMessageBox::Cancel,
                  QMessageBox::Ok) == QMessageBox::Ok;
}

std::optional<QString> QtPrompts::OpenFile(const FileDialogOptions& options) {
    return RunFileDialog(options, QFileDialog::AcceptOpen);
}

std::optional<QString> QtPrompts::SaveFile(const FileDialogOptions& options) {
    // QFileDialog asks before overwriting an existing file in save mode.
    return RunFileDialog(options, QFileDialog::AcceptSave);
}

std::optional<QString> QtPrompts::ChooseFolder(const QString& start) {
    TSelectionFolder chooser(QApplication::activeWindow());
    chooser.OpenAt(start);
    // Only OK (1) yields a folder; Cancel (2) and the close box (0) give nullopt.
    if (chooser.exec() != kModalOk) {
        return std::nullopt;
    }
    return chooser.CurrentDirectory();
}

}  // namespace korvex
