#pragma once

#include <QtCore/QMultiMap>
#include <QtCore/QSet>

class QGraphicsItem;

// Keyboard stepping between the items it holds: left and right within a
// row (the items at one scene y), up and down to the nearest row whose
// item overlaps the current one most in time.
class StepMaker {
public:
    enum Direction { Left = 0, Up = 1, Right = 2, Down = 3 };

    void addItem(QGraphicsItem* item) { items.insert(item); }
    void removeItem(QGraphicsItem* item) { items.remove(item); }
    void clear() { items.clear(); }
    bool contains(QGraphicsItem* item) const { return items.contains(item); }

    // Every item under its row: its scene y truncated towards zero.
    QMultiMap<int, QGraphicsItem*> generateItemsMap() const;
    // The item one step away; the item itself when there is none.
    QGraphicsItem* nextStepItem(QGraphicsItem* item, Direction direction) const;

private:
    QSet<QGraphicsItem*> items;
};
