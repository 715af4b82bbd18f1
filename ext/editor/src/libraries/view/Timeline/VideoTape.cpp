#include "view/Timeline/VideoTape.h"

qreal TimelineScene::VideoTape::width() const {
    qreal sum = 0;
    for (const QGraphicsItem* item : items)
        sum += item->boundingRect().width();
    return sum;
}
