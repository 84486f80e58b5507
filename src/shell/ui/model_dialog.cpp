/*
 * Builds the model dialog: a combo box above an OK/Cancel row. OK ends exec with kModalOk (1) and
 * Cancel with kModalCancel (2). The constructor fills no list and reads nothing back.
 */
#include "shell/ui/model_dialog.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "shell/ui/dialog_buttons.h"
#include "shell/ui/modal_result.h"

namespace korvex {

TModel::TModel(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Model"));
    setWindowTitle(QStringLiteral("Model"));
    LlistaModel = new QComboBox(this);
    LlistaModel->setObjectName(QStringLiteral("LlistaModel"));
    LlistaModel->setMinimumWidth(220);
    const OkCancelButtons buttons = MakeOkCancelButtons(this);
    Button1 = buttons.ok;
    Button2 = buttons.cancel;
    connect(Button1, &QPushButton::clicked, this, [this] { done(kModalOk); });
    connect(Button2, &QPushButton::clicked, this, [this] { done(kModalCancel); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(LlistaModel);
    layout->addLayout(buttons.row);
    // With a fixed size constraint the dialog takes its layout's size hint and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

}  // namespace korvex
