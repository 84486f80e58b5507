#pragma once

#include <QColor>
#include <QPalette>
#include <QWidget>

namespace korvex {

// The pale khaki (10672091) of the program's working windows: the plan editor, the transfer
// window, the upgrade window.
inline const QColor kWindowColour{219, 215, 162};

// Fills the window's background with that colour.
inline void PaintWindowColour(QWidget& window) {
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, kWindowColour);
    window.setPalette(palette);
    window.setAutoFillBackground(true);
}

}  // namespace korvex
