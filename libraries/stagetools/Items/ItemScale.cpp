#include "ItemScale.h"

#include <QtWidgets/QGraphicsItem>

void scaleItemTo(QGraphicsItem& item, const QSizeF& size) {
    const QRectF bounds = item.boundingRect();
    if (bounds.width() <= 0 || bounds.height() <= 0)
        return;
    // Qt's order: the current transform first, then the scale.
    item.setTransform(item.transform() *
                      QTransform::fromScale(size.width() / bounds.width(), size.height() / bounds.height()));
}
