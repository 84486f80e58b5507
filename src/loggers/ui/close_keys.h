#pragma once

#include <QKeySequence>
#include <QList>

namespace korvex {

// The keys that close a window on this desktop, and Ctrl+Q, which ends a program: both close a
// logger window.
inline QList<QKeySequence> CloseKeys() {
    QList<QKeySequence> keys = QKeySequence::keyBindings(QKeySequence::Close);
    keys << QKeySequence(Qt::CTRL | Qt::Key_Q);
    return keys;
}

}  // namespace korvex
