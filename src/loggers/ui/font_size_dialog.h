#pragma once

#include <QDialog>

#include "transfer/ui/run_transfer_window.h"

class QLineEdit;
class QPushButton;
class QToolButton;

namespace korvex {

// An up-down control tied to an edit: its arrows (and the Up and Down keys in the edit) step
// the number in the edit by one, kept between `minimum` and `maximum`, without wrapping.
// Typing in the edit is not limited.
class UpDownArrows : public QWidget {
    Q_OBJECT

  public:
    UpDownArrows(QLineEdit* buddy, int minimum, int maximum, QWidget* parent = nullptr);

    void SetPosition(int position);

    QToolButton* upArrow = nullptr;
    QToolButton* downArrow = nullptr;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Step(int delta);

    QLineEdit* buddy_;
    int minimum_;
    int maximum_;
    int position_;
};

// The "Font Size" dialog: the print font size, 6 to 12 with the arrows; any whole number from 1
// on can be typed. The handlers are public so that tests drive the dialog the way its controls
// do.
class TFontSize : public QDialog {
    Q_OBJECT

  public:
    explicit TFontSize(QWidget* parent = nullptr);

    // Puts the current print font size into the edit.
    void FormCreate();
    // Stores the typed size and closes the dialog with 1. A text that is not a size keeps the
    // old one, says so, and leaves the dialog open to correct it.
    void Button1Click();

    QLineEdit* TamanyFont = nullptr;
    UpDownArrows* UpDown1 = nullptr;
    QPushButton* Button1 = nullptr;
};

// Shows the dialog modally over `parent` and destroys it.
void ShowFontSizeDialog(QWidget* parent, const ShowModally& show = ExecModally);

}  // namespace korvex
