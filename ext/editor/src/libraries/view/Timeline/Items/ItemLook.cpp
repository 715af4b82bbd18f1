#include "view/Timeline/Items/ItemLook.h"

#include "view/Timeline/TimelineGraphicsView.h"
#include "view/Timeline/TimelineScene.h"

#include <QtWidgets/QGraphicsItem>

namespace {

const TimelineScene* timelineSceneOf(const QGraphicsItem* item) {
    return qobject_cast<const TimelineScene*>(item->scene());
}

}  // namespace

const TimelineStyle* styleOf(const QGraphicsItem* item) {
    const TimelineScene* scene = timelineSceneOf(item);
    return scene ? scene->style() : nullptr;
}

QTransform viewportTransformOf(const QGraphicsItem* item) {
    const TimelineScene* scene = timelineSceneOf(item);
    return scene ? scene->graphicsView()->viewportTransform() : QTransform();
}

QSizeF itemSizeOf(const QGraphicsItem* item, const QSizeF& device) {
    const QTransform toItem = item->deviceTransform(viewportTransformOf(item)).inverted();
    return toItem.mapRect(QRectF(QPointF(0, 0), device)).size();
}
