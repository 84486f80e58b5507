#pragma once

#include <QIcon>
#include <QPixmap>
#include <QSize>
#include <QString>

namespace korvex {

// The shell's pictures are SVGs compiled into the program; these render them without relying
// on an image plugin being deployed.
QPixmap SvgPixmap(const QString& resource, QSize size);
QIcon SvgIcon(const QString& resource, QSize size);

}  // namespace korvex
