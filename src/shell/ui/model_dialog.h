#pragma once

#include <QDialog>

class QComboBox;
class QPushButton;

namespace korvex {

// The model choice. The attached model is found automatically, so the list stays empty and
// closing the dialog changes nothing.
class TModel : public QDialog {
    Q_OBJECT

  public:
    explicit TModel(QWidget* parent = nullptr);

    QComboBox* LlistaModel;
    QPushButton* Button1;
    QPushButton* Button2;
};

}  // namespace korvex
