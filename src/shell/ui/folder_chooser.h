#pragma once

#include <QDialog>
#include <QString>

class QComboBox;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace korvex {

// "Selection Folder": a drive box above a directory list. The result is the directory the
// list shows when the dialog ends.
class TSelectionFolder : public QDialog {
    Q_OBJECT

  public:
    explicit TSelectionFolder(QWidget* parent = nullptr);

    // Shows `directory` (or its nearest existing parent) and selects its drive.
    void OpenAt(const QString& directory);
    // With native separators.
    QString CurrentDirectory() const;

    void SeleccioDirectoryChange(int index);
    void DirectoryDblClick(QListWidgetItem* item);

    QComboBox* SeleccioDirectory;
    QListWidget* Directory;
    QPushButton* Button1;
    QPushButton* Button2;

  private:
    void ShowDirectory(const QString& path);
    void AddDirectoryItem(const QString& path, const QString& name, int depth, bool isCurrent);
    void SelectDriveOf(const QString& path);

    QString current_;
};

}  // namespace korvex
