#pragma once

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;

namespace korvex {

// Asks whether to restart the connection after a communication error: "Proceed" ends it with
// 1, "Decline" with 2. One instance serves every prompt of the run.
class TBuscarDeNou : public QDialog {
    Q_OBJECT

  public:
    explicit TBuscarDeNou(QWidget* parent = nullptr);

    QFrame* Shape1;
    QLabel* Label1;
    QPushButton* Button1;
    QPushButton* Button2;
};

}  // namespace korvex
