// The files the main window opens by name: recent files, files dropped on the window, added
// upgrade files and logger files.
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMimeData>
#include <QStatusBar>
#include <QUrl>
#include <array>
#include <utility>

#include "base/error_table.h"
#include "base/file_utils.h"
#include "base/outcome_text.h"
#include "base/program_settings.h"
#include "base/prompts.h"
#include "firmware/ui/upgrade_window.h"
#include "loggers/ui/logger_view.h"
#include "plans/ui/plan_file_editing.h"
#include "shell/ui/main_window.h"

namespace korvex {
namespace {

// The kinds "Recent Files" lists, in menu order, with the caption of their section.
constexpr std::array<std::pair<FileKind, const char*>, 3> kRecentKinds = {{
    {FileKind::Group, "Channel Plan Groups"},
    {FileKind::Plan, "Channel Plans"},
    {FileKind::Logger, "Logger Files"},
}};

// The files the program opens by name, by their extension (in any case).
constexpr std::array<std::pair<const char*, FileKind>, 4> kOpenedExtensions = {{
    {"c12", FileKind::Plan},
    {"t12", FileKind::Group},
    {"log", FileKind::Logger},
    {"kv12", FileKind::Upgrade},
}};

// The kind of file an extension names; nothing for a file the program does not open.
std::optional<FileKind> KindOfFile(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    for (const auto& [extension, kind] : kOpenedExtensions) {
        if (suffix == QLatin1String(extension)) {
            return kind;
        }
    }
    return std::nullopt;
}

// The local files among the dragged ones that the program opens.
QStringList OpenableFiles(const QMimeData* dragged) {
    QStringList paths;
    for (const QUrl& url : dragged->urls()) {
        if (url.isLocalFile() && KindOfFile(url.toLocalFile())) {
            paths << url.toLocalFile();
        }
    }
    return paths;
}

bool CanOpen(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly);
}

// "demo.t12  (/home/ana/Channel)": the name to find it by, the folder to tell two apart.
QString RecentEntryText(const QString& path) {
    const QFileInfo file(path);
    QString name = file.fileName();
    name.replace(QLatin1Char('&'), QLatin1String("&&"));
    return name + QLatin1String("  (") + ShortenPath(file.absolutePath(), 50) + QLatin1Char(')');
}

}  // namespace

void TMainWindow::OpenFile(const QString& path) {
    const std::optional<FileKind> kind = KindOfFile(path);
    if (!kind) {
        return;
    }
    switch (*kind) {
        case FileKind::Plan:
            OpenPlanFile(path);
            break;
        case FileKind::Group:
            OpenGroupFile(path);
            break;
        case FileKind::Logger:
            OpenLoggerFile(path);
            break;
        case FileKind::Upgrade:
            AddUpgradeFile(path);
            break;
        default:
            break;
    }
}

void TMainWindow::OpenPlanFile(const QString& path) {
    EditChosenPlanFile(path, {}, this, showModally_);
}

void TMainWindow::OpenGroupFile(const QString& path) {
    RunGroupEditor(path);
}

void TMainWindow::OpenLoggerFile(const QString& path) {
    // The view says itself why a file cannot be shown.
    if (CanOpen(path)) {
        AddRecentFile(FileKind::Logger, path);
    }
    TKv10Datalogger view(CurrentSettings(), this);
    view.SetLoggerFile(path);
    view.SetShowModally(showModally_);
    showModally_(view);
}

void TMainWindow::AddUpgradeFile(const QString& path) {
    // A file that cannot be read is said so before anything else: copying it would only fail.
    if (!CanOpen(path)) {
        ShowError(err::kUnableToOpenFile);
        return;
    }
    const QString target = JoinPath(CurrentSettings().firmwareDir, QFileInfo(path).fileName());
    if (FileExists(target)) {
        ShowError(err::kFileAlreadyExists);
        return;
    }
    if (!CopyTextFile(path, target)) {
        ShowError(err::kUnableToSaveFile);
        return;
    }
    ShowOutcome(AddedText(target));
    if (upgradeWindow_) {
        upgradeWindow_->FillVersionList();
    }
}

void TMainWindow::OpenRecentFile(FileKind kind, const QString& path) {
    if (!QFileInfo::exists(path)) {
        ForgetRecentFile(kind, path);
        UserPrompts().MessageBox("Recent Files",
                                 QDir::toNativeSeparators(path).toLatin1().toStdString() +
                                     " is no longer there; it is taken off the recent files.",
                                 MessageIcon::Error);
        return;
    }
    OpenFile(path);
}

// Filled each time the General menu opens, so it always shows the lists as they are now.
void TMainWindow::FillRecentFiles() {
    RecentFiles1->clear();
    for (const auto& [kind, caption] : kRecentKinds) {
        const QStringList paths = RecentFiles(kind);
        if (paths.isEmpty()) {
            continue;
        }
        RecentFiles1->addSection(QString::fromLatin1(caption));
        for (const QString& path : paths) {
            QAction* entry = RecentFiles1->addAction(RecentEntryText(path));
            entry->setStatusTip(path);
            connect(entry, &QAction::triggered, this,
                    [this, kind = kind, path] { OpenRecentFile(kind, path); });
        }
    }
    RecentFiles1->setEnabled(!RecentFiles1->isEmpty());
}

void TMainWindow::dragEnterEvent(QDragEnterEvent* event) {
    if (!OpenableFiles(event->mimeData()).isEmpty()) {
        event->acceptProposedAction();
    }
}

void TMainWindow::dropEvent(QDropEvent* event) {
    const QStringList paths = OpenableFiles(event->mimeData());
    if (paths.isEmpty()) {
        return;
    }
    event->acceptProposedAction();
    // The drop ends first: a modal window opened inside it would keep the other program's
    // drag waiting.
    QMetaObject::invokeMethod(
        this,
        [this, paths] {
            for (const QString& path : paths) {
                OpenFile(path);
            }
        },
        Qt::QueuedConnection);
}

}  // namespace korvex
