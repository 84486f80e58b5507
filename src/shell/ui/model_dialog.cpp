#include "shell/ui/model_dialog.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "shell/ui/modal_result.h"

namespace korvex {

TModel::TModel(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Model"));
    setWindowTitle(QStringLiteral("Model"));
    LlistaModel = new QComboBox(this);
    LlistaModel->setObjectName(QStringLiteral("LlistaModel"));
    LlistaModel->setMinimumWidth(220);
    Button1 = new QPushButton(QStringLiteral("OK"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setDefault(true);
    Button2 = new QPushButton(QStringLiteral("Cancel"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    connect(Button1, &QPushButton::clicked, this, [this] { done(kModalOk); });
    connect(Button2, &QPushButton::clicked, this, [this] { done(kModalCancel); });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(LlistaModel);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

}  // namespace korvex
