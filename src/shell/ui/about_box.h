#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace korvex {

// "About KORVEX 12": the product picture, version and maker.
class TAboutZQ010 : public QDialog {
    Q_OBJECT

  public:
    explicit TAboutZQ010(QWidget* parent = nullptr);

    QLabel* ProgramIcon;
    QLabel* ProductName;
    QLabel* Version;
    QLabel* Copyright;
    QLabel* Comments;
    QPushButton* OKButton;
};

}  // namespace korvex
