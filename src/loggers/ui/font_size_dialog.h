#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;
class QSpinBox;

namespace korvex {

// The "Font Size" dialog: the print font size, 6 to 12 with the arrows.
// The handlers are public so that tests drive the dialog the way its controls do.
class TFontSize : public QDialog {
    Q_OBJECT

  public:
    explicit TFontSize(QWidget* parent = nullptr);

    void FormCreate();
    void Button1Click();

    QLineEdit* TamanyFont = nullptr;
    QSpinBox* UpDown1 = nullptr;
    QPushButton* Button1 = nullptr;
};

// Shows the dialog modally over `parent` and destroys it.
void ShowFontSizeDialog(QWidget* parent);

}  // namespace korvex
