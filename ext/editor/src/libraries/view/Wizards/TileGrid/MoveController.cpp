#include "view/Wizards/TileGrid/MoveController.h"

#include "view/Wizards/TileGrid/Style.h"

#include <QtGui/QBrush>
#include <QtGui/QPen>
#include <QtWidgets/QGraphicsRectItem>

namespace TileGrid {

MoveController::MoveController(const Style* style, QObject* parent) : StickyMoveController(parent), style_(style) {}

QGraphicsItem* MoveController::createPlaceholder(QGraphicsItem* parent, const QList<QGraphicsItem*>& items) const {
    QRectF rect;
    for (const QGraphicsItem* item : items)
        rect |= QRectF(QPointF(0, 0), item->boundingRect().size());
    auto* placeholder = new QGraphicsRectItem(rect, parent);
    placeholder->setBrush(QBrush(style_->placeholderColor(), Qt::SolidPattern));
    placeholder->setPen(Qt::NoPen);
    return placeholder;
}

void MoveController::toggleItems(const QList<QGraphicsItem*>& items, bool raise) {
    const int n = items.size();
    const int sign = raise ? 1 : -1;
    for (int k = 0; k < n; ++k)
        items.at(k)->setZValue(items.at(k)->zValue() + (n + 50 - k) * sign);
}

int MoveController::placeholderZValue(const StickyArea::StickyPoint&) const {
    return 0;
}

}  // namespace TileGrid
