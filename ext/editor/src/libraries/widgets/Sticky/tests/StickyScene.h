#pragma once

#include "widgets/Sticky/StickyArea.h"

#include <QtWidgets/QGraphicsRectItem>
#include <QtWidgets/QGraphicsScene>

#include <memory>
#include <vector>

namespace StickyTest {

// A scene that owns plain rectangle items for the areas to place.
struct Scene {
    QGraphicsScene scene;

    QGraphicsRectItem* box(qreal x, qreal y, qreal w, qreal h = 20) {
        auto* item = new QGraphicsRectItem(0, 0, w, h);
        item->setPen(Qt::NoPen);
        item->setPos(x, y);
        scene.addItem(item);
        return item;
    }
};

inline StickyArea::StickyPoint point(StickyArea* area, QPointF pos, int index = -1, int level = 0) {
    StickyArea::StickyPoint p;
    p.area = area;
    p.pos = pos;
    p.index = index;
    p.level = level;
    return p;
}

}  // namespace StickyTest
