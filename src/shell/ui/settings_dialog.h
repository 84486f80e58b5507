#pragma once

#include <QDialog>
#include <array>
#include <string>

#include "base/settings.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace korvex {

// "General Settings": the three working directories and the loggers folder. The dialog edits
// copies; OK keeps them only once the settings files have been written (the three in
// "st.stg", the loggers folder in the program's own settings file).
class TPortComunicacio : public QDialog {
    Q_OBJECT

  public:
    explicit TPortComunicacio(QWidget* parent = nullptr);

    void FormShow();
    void CanviChannelPlanClick();
    void Button7Click();
    void Button8Click();
    void CanviLoggersClick();
    void Button1Click();

    QGroupBox* Library;
    QLabel* Label4;
    QLineEdit* Directory1;
    QPushButton* CanviChannelPlan;
    QGroupBox* Firmware;
    QLabel* Label5;
    QLineEdit* Directory2;
    QPushButton* CanviFirmware;
    QGroupBox* Temporary;
    QLabel* Label1;
    QLineEdit* Directory3;
    QPushButton* CanviTemporal;
    QGroupBox* Loggers;
    QLabel* LoggersLabel;
    QLineEdit* LoggersDirectory;
    QPushButton* CanviLoggers;
    QPushButton* Button1;
    QPushButton* Button2;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    struct DirectoryBox {
        QLineEdit* edit = nullptr;
        QString Settings::*setting = nullptr;
        QString copy;
    };

    QGroupBox* MakeGroup(const QString& name, const QString& caption, const QString& labelName,
                         QLabel*& label, QLineEdit*& edit, const QString& editName,
                         QPushButton*& change, const QString& changeName);
    bool CheckBox(DirectoryBox& box);
    void TakeSetting(DirectoryBox& box);
    void ChangeDirectory(DirectoryBox& box);

    // The three of "st.stg", then the loggers folder.
    std::array<DirectoryBox, 4> boxes_;
    std::string portCopy_;
};

}  // namespace korvex
