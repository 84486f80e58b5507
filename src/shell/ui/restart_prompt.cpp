/*
 * Builds the fixed-size communication-error prompt: an olive window with a pale rounded frame
 * holding the centred question, and two buttons below it. Proceed, the default button, ends exec
 * with kModalOk and Decline with kModalCancel. The dialog keeps no state between runs, so one
 * instance can be shown again and again.
 */
#include "shell/ui/restart_prompt.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "shell/ui/modal_result.h"

namespace korvex {
namespace {

const QColor kOlive(0x80, 0x80, 0x00);

QPushButton* PromptButton(const QString& name, const QString& text, int x, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    // The frame ends at y 70 (8 + 62), so buttons at y 78 with height 27 end at 105, inside the
    // 113-pixel window.
    button->setGeometry(x, 78, 84, 27);
    return button;
}

}  // namespace

TBuscarDeNou::TBuscarDeNou(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("BuscarDeNou"));
    setWindowTitle(QStringLiteral("Communication Error"));
    setFixedSize(409, 113);
    QPalette olive = palette();
    olive.setColor(QPalette::Window, kOlive);
    setPalette(olive);
    setAutoFillBackground(true);

    Shape1 = new QFrame(this);
    Shape1->setObjectName(QStringLiteral("Shape1"));
    Shape1->setGeometry(8, 8, 393, 62);
    // The id selector keeps the border and radius on Shape1 alone; a bare rule would also apply to
    // the label inside it.
    Shape1->setStyleSheet(QStringLiteral(
        "#Shape1 { background-color: #f5f0d2; border: 1px solid #5c5c00; border-radius: 12px; }"));
    Label1 = new QLabel(
        QStringLiteral(
            "A communication error has been produced. Do you want to restart connection? "),
        Shape1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setStyleSheet(QStringLiteral("color: black;"));
    auto* shapeLayout = new QVBoxLayout(Shape1);
    shapeLayout->setContentsMargins(14, 6, 14, 6);
    shapeLayout->addWidget(Label1);

    Button1 = PromptButton(QStringLiteral("Button1"), QStringLiteral("Proceed"), 110, this);
    Button2 = PromptButton(QStringLiteral("Button2"), QStringLiteral("Decline"), 215, this);
    Button1->setDefault(true);
    connect(Button1, &QPushButton::clicked, this, [this] { done(kModalOk); });
    connect(Button2, &QPushButton::clicked, this, [this] { done(kModalCancel); });
}

}  // namespace korvex
