#include "view/Timeline/Items/TransitionItem.h"

#include "view/Timeline/Items/ClipItem.h"
#include "view/Timeline/Items/ItemLook.h"
#include "view/Timeline/TimelineStyle.h"

#include <QtGui/QPainter>
#include <QtWidgets/QStyleOptionGraphicsItem>

#include <algorithm>
#include <cmath>

TimelineScene::TransitionItem::TransitionItem(const QPixmap& icon, ClipItem* holder) : pixmap(icon), holder(holder) {
    setFlag(ItemIsSelectable);
    setAcceptHoverEvents(true);
}

TimelineScene::TransitionItem::~TransitionItem() = default;

void TimelineScene::TransitionItem::setRect(const QRectF& rect) {
    prepareGeometryChange();
    rectangle = rect;
    update();
}

QRectF TimelineScene::TransitionItem::boundingRect() const {
    return rectangle;
}

void TimelineScene::TransitionItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget*) {
    const TimelineStyle* look = styleOf(this);
    if (!look)
        return;
    const QTransform toDevice = viewportTransformOf(this);
    const QRectF device = toDevice.mapRect(rectangle);
    // The halves swap colours under the mouse.
    const bool hovered = option->state.testFlag(QStyle::State_MouseOver);
    const QColor left = look->leftSideTransitionAreaColor();
    const QColor right = look->rightSideTransitionAreaColor();
    painter->save();
    painter->setTransform(toDevice.inverted(), true);
    painter->fillRect(device, hovered ? right : left);
    painter->fillRect(QRectF(device.x() + device.width() / 2, device.y(), device.width() - device.width() / 2,
                             device.height()),
                      hovered ? left : right);
    const QColor frame = option->state.testFlag(QStyle::State_Selected) ? look->clipBorderColor()
                                                                         : look->transitionRectStrokeColor();
    painter->setPen(QPen(frame, 1, Qt::DotLine, Qt::SquareCap, Qt::BevelJoin));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(QRectF(device.x(), device.y(), device.width(), device.height() - 1));

    const float scale = look->iconScaleFactor();
    QSizeF icon(std::lround(pixmap.width() * scale), std::lround(pixmap.height() * scale));
    icon.setWidth(std::min(icon.width(), device.width()));
    if (icon.isValid() && std::abs(scale) > 1e-5f) {
        QRectF target(QPointF(), icon);
        target.moveCenter(device.center());
        painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
        painter->drawPixmap(target, pixmap, QRectF(0, 0, icon.width() / scale, icon.height() / scale));
    }
    painter->restore();
}

void TimelineScene::TransitionItem::mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) {
    if (auto* owner = qobject_cast<TimelineScene*>(scene()))
        owner->requestShowTransitionInspector(holder->clip());
    QGraphicsItem::mouseDoubleClickEvent(event);
}
