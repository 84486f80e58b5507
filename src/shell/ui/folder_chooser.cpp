/*
 * Lets the user pick a folder: a box of drives sits above a list of the current directory's
 * ancestors, indented by depth, followed by its subdirectories. Construction, OpenAt, choosing a
 * drive and double-clicking an item all end in ShowDirectory, which stores current_, rebuilds the
 * list and selects the matching drive. OK and Cancel end the dialog with kModalOk or kModalCancel,
 * and CurrentDirectory reads current_ afterwards.
 */
#include "shell/ui/folder_chooser.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "shell/ui/dialog_buttons.h"
#include "shell/ui/modal_result.h"

namespace korvex {
namespace {

// Item data role that holds each list entry's full path, so navigating never has to parse the
// indented display text.
constexpr int kPathRole = Qt::UserRole;

// Walks up from the cleaned path to the first level that is an existing directory, e.g.
// "/home/ana/gone/x" gives "/home/ana" when only that exists; an empty path, or one with no
// existing level up to its root, gives the current directory.
QString ExistingDirectoryOrParent(const QString& path) {
    QString candidate = QDir::cleanPath(QDir::fromNativeSeparators(path));
    while (!candidate.isEmpty()) {
        const QFileInfo info(candidate);
        if (info.isDir()) {
            return info.absoluteFilePath();
        }
        const QString parent = info.absolutePath();
        // At the root the parent equals the path itself, which ends the climb instead of looping
        // forever.
        if (parent == info.absoluteFilePath()) {
            break;
        }
        candidate = parent;
    }
    return QDir::currentPath();
}

// The chain from the drive root down to `path`, e.g. "/", "/home", "/home/ana".
QStringList AncestorChain(const QString& path) {
    QStringList chain;
    QDir dir(path);
    chain.prepend(dir.absolutePath());
    // cdUp fails at the root, which ends the chain.
    while (dir.cdUp()) {
        chain.prepend(dir.absolutePath());
    }
    return chain;
}

QString DisplayName(const QString& path) {
    const QString name = QFileInfo(path).fileName();
    // A root has no file name, so it is shown as its whole native path.
    return name.isEmpty() ? QDir::toNativeSeparators(path) : name;
}

}  // namespace

TSelectionFolder::TSelectionFolder(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("SelectionFolder"));
    setWindowTitle(QStringLiteral("Selection Folder"));
    SeleccioDirectory = new QComboBox(this);
    SeleccioDirectory->setObjectName(QStringLiteral("SeleccioDirectory"));
    // The shown text uses native separators; the item data keeps the Qt form, which is what
    // SelectDriveOf compares against.
    for (const QFileInfo& drive : QDir::drives()) {
        SeleccioDirectory->addItem(QDir::toNativeSeparators(drive.absolutePath()),
                                   drive.absolutePath());
    }
    Directory = new QListWidget(this);
    Directory->setObjectName(QStringLiteral("Directory"));
    Directory->setMinimumSize(320, 260);
    const OkCancelButtons buttons = MakeOkCancelButtons(this);
    Button1 = buttons.ok;
    Button2 = buttons.cancel;

    connect(SeleccioDirectory, &QComboBox::activated, this,
            &TSelectionFolder::SeleccioDirectoryChange);
    connect(Directory, &QListWidget::itemDoubleClicked, this, &TSelectionFolder::DirectoryDblClick);
    connect(Button1, &QPushButton::clicked, this, [this] { done(kModalOk); });
    connect(Button2, &QPushButton::clicked, this, [this] { done(kModalCancel); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(SeleccioDirectory);
    layout->addWidget(Directory);
    layout->addLayout(buttons.row);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    OpenAt(QDir::currentPath());
}

void TSelectionFolder::OpenAt(const QString& directory) {
    ShowDirectory(ExistingDirectoryOrParent(directory));
}

QString TSelectionFolder::CurrentDirectory() const {
    return QDir::toNativeSeparators(current_);
}

void TSelectionFolder::SeleccioDirectoryChange(int index) {
    const QString drive = SeleccioDirectory->itemData(index).toString();
    // A drive that is not an existing directory falls back to the current directory.
    ShowDirectory(ExistingDirectoryOrParent(drive));
}

void TSelectionFolder::DirectoryDblClick(QListWidgetItem* item) {
    if (item != nullptr) {
        ShowDirectory(item->data(kPathRole).toString());
    }
}

void TSelectionFolder::ShowDirectory(const QString& path) {
    current_ = path;
    Directory->clear();
    const QStringList chain = AncestorChain(path);
    // For "/home/ana" the chain is "/", "/home", "/home/ana" at depths 0 to 2; only the last is
    // marked current, and the children follow at depth 3.
    for (int depth = 0; depth < chain.size(); ++depth) {
        AddDirectoryItem(chain[depth], DisplayName(chain[depth]), depth, depth == chain.size() - 1);
    }
    const QDir dir(path);
    // Only subdirectories, without "." and "..", sorted by name ignoring case.
    const QStringList children =
        dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QString& child : children) {
        AddDirectoryItem(dir.filePath(child), child, static_cast<int>(chain.size()), false);
    }
    SelectDriveOf(path);
}

void TSelectionFolder::AddDirectoryItem(const QString& path, const QString& name, int depth,
                                        bool isCurrent) {
    const QIcon icon =
        style()->standardIcon(isCurrent ? QStyle::SP_DirOpenIcon : QStyle::SP_DirClosedIcon);
    // Three spaces per depth, so an item at depth 3 starts with nine.
    auto* item = new QListWidgetItem(icon, QString(depth * 3, QLatin1Char(' ')) + name, Directory);
    item->setData(kPathRole, path);
    if (isCurrent) {
        Directory->setCurrentItem(item);
    }
}

void TSelectionFolder::SelectDriveOf(const QString& path) {
    // Drive letters are the only thing compared, and they ignore case.
    for (int index = 0; index < SeleccioDirectory->count(); ++index) {
        // The first drive whose path prefixes `path` is chosen; with no match the box keeps its
        // previous selection.
        if (path.startsWith(SeleccioDirectory->itemData(index).toString(), Qt::CaseInsensitive)) {
            SeleccioDirectory->setCurrentIndex(index);
            return;
        }
    }
}

}  // namespace korvex
