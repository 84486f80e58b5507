/*
 * Colours shared by the plan grid for header cells, the current row and inapplicable text.
 */
#pragma once

#include <QColor>

namespace korvex {

inline const QColor kHeaderCellBackground{220, 214, 254};
inline const QColor kCurrentRowBackground{230, 231, 182};
inline const QColor kInapplicableText{217, 128, 255};

}  // namespace korvex
