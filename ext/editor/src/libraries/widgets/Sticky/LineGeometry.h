#pragma once

#include <QtCore/QHash>

#include <optional>
#include <set>
#include <utility>

class QGraphicsItem;

// What a line keeps of its laid-out items' geometry, relative to its
// origin, so that its width, height and widest item are known without a
// walk over the items.
class LineGeometry {
public:
    struct Extent {
        qreal right = 0;     // the right edge, from the origin's x
        qreal vertical = 0;  // how far the item reaches from the origin's y, signed as the line grows
        qreal reach = 0;     // how far the item reaches right of its x
    };

    void set(QGraphicsItem* item, Extent const& extent);
    void remove(QGraphicsItem* item);
    void clear();

    std::optional<qreal> furthestRight() const;
    // Of the vertical extents, the one furthest from the origin either way.
    std::optional<qreal> furthestVertical() const;
    std::optional<qreal> widestReach() const;

private:
    QHash<QGraphicsItem*, Extent> extents_;
    std::multiset<qreal> rights_;
    std::multiset<std::pair<qreal, qreal>> verticals_;  // by distance, then signed
    std::multiset<qreal> reaches_;
};
