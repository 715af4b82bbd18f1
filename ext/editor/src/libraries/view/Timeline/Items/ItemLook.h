#pragma once

#include <QtCore/QSizeF>
#include <QtGui/QTransform>

class QGraphicsItem;
class TimelineStyle;

// What a timeline item reads of the view that shows it: the style, and the
// viewport transform that turns scene units into device pixels. Both are
// null and the identity while the item is in no timeline scene.
const TimelineStyle* styleOf(const QGraphicsItem* item);
QTransform viewportTransformOf(const QGraphicsItem* item);
// A size in device pixels, in the item's units at the view's zoom.
QSizeF itemSizeOf(const QGraphicsItem* item, const QSizeF& device);
