#include "view/Timeline/Items/PlaceholderItem.h"

#include "view/Timeline/TimelineStyle.h"

#include <QtGui/QPainter>
#include <QtWidgets/QGraphicsView>

TimelineScene::PlaceholderItem::PlaceholderItem(QRectF const& rect, QGraphicsItem* parent)
    : QGraphicsItem(parent), rectangle(rect) {}

void TimelineScene::PlaceholderItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    auto* owner = qobject_cast<TimelineScene*>(scene());
    const QList<QGraphicsView*> views = owner ? owner->views() : QList<QGraphicsView*>();
    if (!owner || !owner->style() || views.isEmpty())
        return;
    // Drawn in device pixels, so that the pen keeps its width at every zoom.
    const QTransform toDevice = deviceTransform(views.front()->viewportTransform());
    painter->save();
    painter->setTransform(toDevice.inverted() * painter->transform());
    painter->setPen(QPen(owner->style()->placeholderBorderColor(), 2, Qt::DashLine, Qt::SquareCap, Qt::BevelJoin));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(toDevice.mapRect(rectangle));
    painter->restore();
}
