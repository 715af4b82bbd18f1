#pragma once

#include "widgets/Sticky/MultiLineLeveler.h"
#include "widgets/Sticky/StickyFreeLine.h"

#include <QtCore/QMap>

#include <set>

// A free line whose overlapping items are stacked on levels. The key state is
// the arrangement last confirmed by the owner: while something is placed,
// every other item takes its level from it, so items pushed aside by a
// dragged placeholder fall back when it moves on.
class StickyMultiLine : public StickyFreeLine {
public:
    explicit StickyMultiLine(QObject* parent);

    using StickyArea::findStickyPoint;
    StickyPoint findStickyPoint(QPointF const& pos, QGraphicsItem* item) override;
    StickyPoint itemPoint(QGraphicsItem* item) override;
    void insertItems(StickyPoint const& point, QGraphicsItem* item, QList<QGraphicsItem*> const& group) override;
    void moveItems(StickyPoint const& point, QGraphicsItem* item, QList<QGraphicsItem*> const& group) override;
    void alignItems(QGraphicsItem* item, QList<QGraphicsItem*>& group) const override;
    void storeKeyState() override;
    void resetKeyState() override;

    virtual qreal levelHeight() const;
    qreal levelY(int level) const;
    // Rows of the items by their truncated scene y (negated upwards).
    QMap<QGraphicsItem*, int> getLevelState(QList<QGraphicsItem*> const& group) const;
    int level(QGraphicsItem* item) const { return itemLevels.value(item, 0); }

protected:
    void insertItemInternal(StickyPoint const& point, QGraphicsItem* item) override;
    void moveItemInternal(StickyPoint const& point, QGraphicsItem* item) override;
    void removeItemInternal(QGraphicsItem* item) override;
    void updateLayoutInner(QGraphicsItem* item) override;
    qreal lineY(QGraphicsItem* item) const override;

    void updateLevelCache();

    QMap<QGraphicsItem*, int> itemLevels;
    QMap<QGraphicsItem*, int> keyLevels;
    std::set<QGraphicsItem*> placedItems;
    QGraphicsItem* lastPlacedItem = nullptr;
};

// Rows numbered from 0 with their overlaps resolved.
LevelMap getLevelMap(QMap<QGraphicsItem*, int> const& levels);
// The first level holding the item, or -1.
int itemLevel(LevelMap const& map, QGraphicsItem* item);
