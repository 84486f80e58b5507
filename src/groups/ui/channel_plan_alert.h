#pragma once

#include <QDialog>

class QPushButton;

namespace korvex {

// The warning asked before a plan group is sent: programming a group restarts the instrument
// and erases its stored loggers. OK ends it with 1, Cancel with 2; its close box with 0, which
// no caller takes for a yes.
class TChannelPlanAlert : public QDialog {
    Q_OBJECT

  public:
    explicit TChannelPlanAlert(QWidget* parent = nullptr);

    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
};

}  // namespace korvex
