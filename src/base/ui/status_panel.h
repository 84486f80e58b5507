#pragma once

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>

namespace korvex {

// The sunken panel at the foot of a working window, holding its one status line.
struct StatusPanel {
    QFrame* panel = nullptr;
    QLabel* line = nullptr;
};

// The panel is named "Panel1", its line `lineName`.
inline StatusPanel MakeStatusPanel(QWidget* parent, const QString& lineName) {
    StatusPanel made;
    made.panel = new QFrame(parent);
    made.panel->setObjectName(QStringLiteral("Panel1"));
    made.panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    made.line = new QLabel(made.panel);
    made.line->setObjectName(lineName);
    auto* layout = new QHBoxLayout(made.panel);
    layout->setContentsMargins(6, 3, 6, 3);
    layout->addWidget(made.line);
    return made;
}

}  // namespace korvex
