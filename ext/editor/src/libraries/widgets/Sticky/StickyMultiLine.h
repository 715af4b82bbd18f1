#pragma once

#include "widgets/Sticky/ItemLevels.h"
#include "widgets/Sticky/MultiLineLeveler.h"
#include "widgets/Sticky/StickyFreeLine.h"

#include <QtCore/QHash>
#include <QtCore/QMap>

#include <optional>
#include <set>
#include <utility>
#include <vector>

// A free line whose overlapping items are stacked on levels. The key state is
// the arrangement last confirmed by the owner: while something is placed,
// every other item takes its level from it, so items pushed aside by a
// dragged placeholder fall back when it moves on. Items that overlap one
// another, directly or through others, make a run, leveled apart from the
// rest: a leveling takes only the runs that hold an item changed since the
// last one or away from its level in the key.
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
    void noteItemChanged(QGraphicsItem* item) override;

    virtual qreal levelHeight() const;
    qreal levelY(int level) const;
    // Rows of the items by their truncated scene y (negated upwards).
    QMap<QGraphicsItem*, int> getLevelState(QList<QGraphicsItem*> const& group) const;
    int level(QGraphicsItem* item) const { return itemLevels.value(item, 0); }
    // The occupied level nearest to scene y, or the one above the top; of two
    // as near, the lower.
    int nearestLevel(qreal y) const;

protected:
    void insertItemInternal(StickyPoint const& point, QGraphicsItem* item) override;
    void moveItemInternal(StickyPoint const& point, QGraphicsItem* item) override;
    void removeItemInternal(QGraphicsItem* item) override;
    void updateLayoutInner(QGraphicsItem* item) override;
    qreal lineY(QGraphicsItem* item) const override;
    qreal lineSpacing() const override;

    void updateLevelCache();

    ItemLevels itemLevels;
    std::set<QGraphicsItem*> placedItems;
    QGraphicsItem* lastPlacedItem = nullptr;

private:
    // Levels the items from `first` up to before `last`, a whole run.
    void relevel(int first, int last);
    // The runs that hold the items changed since the last leveling.
    std::vector<std::pair<int, int>> changedRuns() const;
    // Where the run that holds the item at `index` starts: at an item left
    // of which every item lies and ends, found among the items within
    // `reach` of it.
    int runStart(int index, qreal reach) const;
    // Where the run from `first` that holds the item at `index` ends.
    int runEnd(int first, int index) const;

    // Changes an item's level, noting its level before if a key is stored.
    void setLevel(QGraphicsItem* item, int level);
    void noteKeyLevel(QGraphicsItem* item);
    // The item's level in the key state, if the key holds one apart from
    // its current level.
    std::optional<int> keyLevel(QGraphicsItem* item) const;

    // The key state is the current levels but for the items changed since
    // it was stored: their levels then (none: not in the key).
    QHash<QGraphicsItem*, std::optional<int>> keyChanges;
    bool keyStored = false;
    // The items whose level in the key is not their level: a leveling
    // starts them from the key.
    std::set<QGraphicsItem*> displaced;
    // The items put in, moved or noted since the last leveling; every item
    // until the first, and once the origin moved. With the displaced ones,
    // what a leveling starts from: the other items' runs are level already.
    std::set<QGraphicsItem*> unleveled;
    bool allUnleveled = true;
    QPointF leveledOrigin;
};

// Rows numbered from 0 with their overlaps resolved.
LevelMap getLevelMap(QMap<QGraphicsItem*, int> const& levels);
// The first level holding the item, or -1.
int itemLevel(LevelMap const& map, QGraphicsItem* item);
