#include "shell/ui/about_box.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "shell/ui/modal_result.h"
#include "shell/ui/svg_images.h"

namespace korvex {
namespace {

QLabel* NamedLabel(const QString& name, const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

}  // namespace

TAboutZQ010::TAboutZQ010(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("AboutZQ010"));
    setWindowTitle(QStringLiteral("About KORVEX 12"));
    ProgramIcon = NamedLabel(QStringLiteral("ProgramIcon"), QString(), this);
    // The SVG resource is rendered at 64 × 64 for the icon.
    ProgramIcon->setPixmap(SvgPixmap(QStringLiteral(":/shell/images/icon.svg"), QSize(64, 64)));
    ProductName = NamedLabel(QStringLiteral("ProductName"),
                             QStringLiteral("KORVEX 12 (Windows 95/.../8.1)"), this);
    QFont bold = ProductName->font();
    bold.setBold(true);
    ProductName->setFont(bold);
    Version = NamedLabel(QStringLiteral("Version"), QStringLiteral("Version  1.07"), this);
    Copyright =
        NamedLabel(QStringLiteral("Copyright"), QStringLiteral("KORVEX Instruments, 2026"), this);
    Comments = NamedLabel(QStringLiteral("Comments"), QStringLiteral("www.korvex.example"), this);
    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    // As the default button, OK is also pressed by Enter.
    OKButton->setDefault(true);
    // done returns kModalOk from exec, whereas the title bar's close button gives the dialog's
    // rejected result.
    connect(OKButton, &QPushButton::clicked, this, [this] { done(kModalOk); });

    auto* texts = new QVBoxLayout;
    for (QLabel* label : {ProductName, Version, Copyright, Comments}) {
        texts->addWidget(label);
    }
    auto* panel = new QHBoxLayout;
    panel->addWidget(ProgramIcon, 0, Qt::AlignTop);
    panel->addSpacing(12);
    panel->addLayout(texts);
    // The stretches on both sides keep OK centred under the panel.
    auto* button = new QHBoxLayout;
    button->addStretch();
    button->addWidget(OKButton);
    button->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(panel);
    layout->addSpacing(8);
    layout->addLayout(button);
    // The dialog takes exactly the layout's size and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

}  // namespace korvex
