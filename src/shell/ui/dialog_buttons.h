#pragma once

class QDialog;
class QHBoxLayout;
class QPushButton;

namespace korvex {

// The "OK" (Button1, the default) and "Cancel" (Button2) pair of a dialog, right-aligned in one
// row. The dialog connects them.
struct OkCancelButtons {
    QPushButton* ok;
    QPushButton* cancel;
    QHBoxLayout* row;
};
OkCancelButtons MakeOkCancelButtons(QDialog* dialog);

}  // namespace korvex
