#include "view/Timeline/Items/LinkItem.h"

#include "view/Timeline/Items/ClipItem.h"
#include "view/Timeline/Items/ItemLook.h"
#include "view/Timeline/TimelineStyle.h"

#include <QtGui/QPainter>

#include <cmath>

// Sized in scene units rather than ignoring the view's transformation: the
// scene walks every untransformable item on each paint and lookup.
TimelineScene::LinkItem::LinkItem(QGraphicsItem* linked) : QGraphicsObject(linked), linked(linked) {
    setZValue(-5);
    fitToView();
}

void TimelineScene::LinkItem::fitToView() {
    const QSizeF size = itemSizeOf(this, QSizeF(1, 1));
    if (size == pixel)
        return;
    prepareGeometryChange();
    pixel = size;
}

void TimelineScene::LinkItem::updateLink(QGraphicsItem* master) {
    if (!master || !linked)
        return;
    const QRectF a = linked->sceneBoundingRect();
    const QRectF b = master->sceneBoundingRect();
    const qreal toTop = std::abs(a.top() - b.top());
    const qreal toBottom = std::abs(a.top() - b.bottom());
    // From the facing edges: the master below, or above.
    QLineF line = toBottom > toTop ? QLineF(a.left(), a.bottom(), a.left(), b.top())
                                   : QLineF(a.left(), b.bottom(), a.left(), a.top());
    if (line.p2().y() < line.p1().y())
        line = QLineF(line.p2(), line.p1());
    prepareGeometryChange();
    segment = line;
    setPos(parentItem() ? parentItem()->mapFromScene(line.p1()) : line.p1());
    fitToView();
}

QRectF TimelineScene::LinkItem::boundingRect() const {
    const TimelineStyle* look = styleOf(this);
    const qreal horizontal = look ? look->paintedRectHorIndent() : 0;
    const qreal vertical = look ? look->paintedRectVertIndent() : 0;
    return QRectF((horizontal + 1) * pixel.width(), -vertical * pixel.height(), 2 * pixel.width(),
                  segment.length() + 2 * vertical * pixel.height());
}

void TimelineScene::LinkItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    if (const auto* item = dynamic_cast<const ClipItem*>(linked))
        colour = item->linkColor();
    painter->fillRect(boundingRect(), colour);
}
