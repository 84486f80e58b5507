#include "shell/ui/svg_images.h"

#include <QGuiApplication>
#include <QPainter>
#include <QSvgRenderer>

namespace korvex {

QPixmap SvgPixmap(const QString& resource, QSize size) {
    // Rendered at the screen's pixel ratio so the pictures stay sharp on high-density screens.
    const qreal ratio = qApp ? qApp->devicePixelRatio() : 1.0;
    QPixmap pixmap(size * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QSvgRenderer renderer(resource);
    QPainter painter(&pixmap);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    return pixmap;
}

QIcon SvgIcon(const QString& resource, QSize size) {
    QIcon icon;
    icon.addPixmap(SvgPixmap(resource, size));
    return icon;
}

}  // namespace korvex
