/*
 * Builds the fixed-size warning dialog asked before a plan group is sent: a raised panel holding
 * one centred label for each line of kChannelPlanWarningLines, with OK and Cancel centred beneath
 * it. Each button ends the dialog through done() with its own code, so a caller compares the modal
 * result with 1 or 2 rather than with QDialog's Accepted or Rejected.
 */
#include "groups/ui/channel_plan_alert.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "groups/channel_plan_warning.h"

namespace korvex {
namespace {

constexpr int kClientWidth = 331;
constexpr int kClientHeight = 144;

}  // namespace

TChannelPlanAlert::TChannelPlanAlert(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("ChannelPlanAlert"));
    setWindowTitle(QStringLiteral("Channel Plan Warning"));
    // The size stays 331 by 144 whatever the number of warning lines, so adding lines to the text
    // does not make the dialog grow.
    setFixedSize(kClientWidth, kClientHeight);

    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    auto* lines = new QVBoxLayout(panel);
    // With zero spacing the warning lines sit together as one block of text.
    lines->setSpacing(0);
    for (const char* text : kChannelPlanWarningLines) {
        auto* label = new QLabel(QString::fromLatin1(text), panel);
        label->setAlignment(Qt::AlignCenter);
        lines->addWidget(label);
    }

    Button1 = new QPushButton(QStringLiteral("OK"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button2 = new QPushButton(QStringLiteral("Cancel"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    // Sending wipes the loggers: Enter alone must not say yes.
    Button2->setDefault(true);
    // done(1) makes the modal run return 1, and AskChannelPlanWarning takes only 1 for a yes.
    connect(Button1, &QPushButton::clicked, this, [this] { done(1); });
    connect(Button2, &QPushButton::clicked, this, [this] { done(2); });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(panel);
    layout->addLayout(buttons);
}

}  // namespace korvex
