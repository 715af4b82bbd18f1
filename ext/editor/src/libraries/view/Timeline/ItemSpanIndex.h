#pragma once

#include <QtCore/QHash>
#include <QtCore/QVector>

#include <map>

class QGraphicsItem;

// Items by the span of scene x they cover, found by a span without a walk
// over every item. An item as wide as 2^k units at most is kept among those
// of level k, sorted by their left edges: a span meets only those starting
// no more than 2^k before it, so a lookup costs the levels in use and the
// items it finds, whatever the number of items kept.
class ItemSpanIndex {
public:
    // Puts the item in, or moves it, at the span [left, right].
    void place(QGraphicsItem* item, qreal left, qreal right);
    void remove(QGraphicsItem* item);
    // The items whose span meets [left, right], each once, in no order.
    QVector<QGraphicsItem*> across(qreal left, qreal right) const;
    int size() const { return places.size(); }

private:
    struct Kept {
        QGraphicsItem* item;
        qreal right;
    };
    using Level = std::multimap<qreal, Kept>;
    struct Place {
        int level;
        Level::iterator at;
    };

    // By level, only those holding items.
    std::map<int, Level> levels;
    QHash<QGraphicsItem*, Place> places;
};
