#include "view/Timeline/StepMaker.h"

#include <QtWidgets/QGraphicsItem>

#include <algorithm>

namespace {

int rowOf(const QGraphicsItem* item) {
    return static_cast<int>(item->scenePos().y());
}

QList<QGraphicsItem*> sortedByX(QList<QGraphicsItem*> row) {
    std::stable_sort(row.begin(), row.end(), [](const QGraphicsItem* a, const QGraphicsItem* b) {
        return a->scenePos().x() < b->scenePos().x();
    });
    return row;
}

// How much of the two items' time spans the other covers; not above 0
// when they do not overlap.
qreal overlap(const QGraphicsItem* a, const QGraphicsItem* b) {
    const QRectF ra = a->sceneBoundingRect();
    const QRectF rb = b->sceneBoundingRect();
    return std::min(ra.right(), rb.right()) - std::max(ra.left(), rb.left());
}

// The item of the row that overlaps `item` most, the leftmost of equals;
// null when none overlaps it.
QGraphicsItem* bestOverlap(const QList<QGraphicsItem*>& row, const QGraphicsItem* item) {
    QGraphicsItem* best = nullptr;
    qreal widest = 0;
    for (QGraphicsItem* candidate : sortedByX(row)) {
        const qreal width = overlap(candidate, item);
        if (!best || width > widest) {
            best = candidate;
            widest = width;
        }
    }
    return best && widest > 0 ? best : nullptr;
}

}  // namespace

QMultiMap<int, QGraphicsItem*> StepMaker::generateItemsMap() const {
    QMultiMap<int, QGraphicsItem*> rows;
    for (QGraphicsItem* item : items)
        rows.insert(rowOf(item), item);
    return rows;
}

QGraphicsItem* StepMaker::nextStepItem(QGraphicsItem* item, Direction direction) const {
    const QMultiMap<int, QGraphicsItem*> rows = generateItemsMap();
    if (direction == Left || direction == Right) {
        const QList<QGraphicsItem*> row = sortedByX(rows.values(rowOf(item)));
        if (row.isEmpty())
            return item;
        const int at = row.indexOf(item);
        return direction == Left ? row.at(std::max(at - 1, 0)) : row.at(std::min(at + 1, row.size() - 1));
    }
    const QList<int> keys = rows.uniqueKeys();
    if (keys.isEmpty())
        return item;
    const int own = items.contains(item) ? keys.indexOf(rowOf(item)) : -1;
    QList<int> tried;
    if (direction == Up) {
        if (own <= 0)
            tried << keys.first();
        for (int at = own - 1; at >= 0; --at)
            tried << keys.at(at);
    } else {
        for (int at = std::min(own + 1, keys.size() - 1); at < keys.size(); ++at)
            tried << keys.at(at);
    }
    for (int key : tried)
        if (QGraphicsItem* found = bestOverlap(rows.values(key), item))
            return found;
    return item;
}
