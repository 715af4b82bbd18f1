#include "widgets/Sticky/StickyMoveController.h"

#include "util/ScopedFlagInvert.h"

#include <QtGui/QBrush>
#include <QtWidgets/QApplication>
#include <QtWidgets/QGraphicsRectItem>
#include <QtWidgets/QGraphicsScene>
#include <QtWidgets/QGraphicsSceneMouseEvent>

#include <algorithm>

using Korvel::Util::ScopedFlagInvert;

StickyMoveController::StickyMoveController(QObject* parent) {
    qRegisterMetaType<QList<QGraphicsItem*>>("QList<QGraphicsItem*>");
    setParent(parent);
    setVisible(false);
    setFlag(QGraphicsItem::ItemHasNoContents);
}

StickyMoveController::~StickyMoveController() = default;

QRectF StickyMoveController::boundingRect() const {
    return QRectF(0, 0, 0, 0);
}

void StickyMoveController::paint(QPainter*, QStyleOptionGraphicsItem const*, QWidget*) {}

void StickyMoveController::connectStickyArea(StickyArea* area) {
    if (connectedAreas.contains(area))
        return;
    connectedAreas.append(area);
    connect(area, &QObject::destroyed, this, [this, area] { disconnectStickyArea(area); });
}

void StickyMoveController::disconnectStickyArea(StickyArea* area) {
    connectedAreas.removeAll(area);
    disconnect(area, &QObject::destroyed, this, nullptr);
}

void StickyMoveController::connectItem(QGraphicsItem* item, bool forwardsEvents) {
    if (forwardsEvents)
        forwardingItems.insert(item);
    else
        item->installSceneEventFilter(this);
}

bool StickyMoveController::forwardedSceneEvent(QGraphicsItem* item, QEvent* event) {
    return forwardingItems.contains(item) && sceneEventFilter(item, event);
}

void StickyMoveController::disconnectItem(QGraphicsItem* item) {
    if (!forwardingItems.remove(item) && item->scene() && item->scene() == scene())
        item->removeSceneEventFilter(this);
    forgetItem(item);
}

bool StickyMoveController::dragInProgress() const {
    return !movingItems.isEmpty() && draggedItem;
}

StickyArea* StickyMoveController::findArea(QGraphicsItem const* item) const {
    for (StickyArea* area : connectedAreas)
        if (area->contains(item))
            return area;
    return nullptr;
}

void StickyMoveController::abortDrag() {
    if (!dragInProgress() || !scene())
        return;
    ScopedFlagInvert guard(aborting);
    QGraphicsSceneMouseEvent release(QEvent::GraphicsSceneMouseRelease);
    scene()->sendEvent(draggedItem, &release);
}

QRectF StickyMoveController::itemsRect(QList<QGraphicsItem*> const& items) {
    QRectF united;
    for (QGraphicsItem* item : items)
        united |= item->sceneBoundingRect();
    return united;
}

StickyArea::StickyPoint StickyMoveController::findBetterPlaceholder(QPointF const& pos, QGraphicsItem* item,
                                                                    QList<QGraphicsItem*> const& items) const {
    if (StickyArea* held = target.area) {
        QPointF const search = searchPointCorrection(held, pos);
        if (held->isMovingHolded(itemsRect(movingItems)))
            return held->findStickyPoint(search, item, items);
    }
    StickyArea::StickyPoint best;
    for (StickyArea* area : connectedAreas) {
        if (!area->isAcceptable(items))
            continue;
        StickyArea::StickyPoint const candidate = area->findStickyPoint(searchPointCorrection(area, pos), item, items);
        if (!best.area || pointCompare(pos, candidate.pos, best.pos))
            best = candidate;
    }
    return best;
}

void StickyMoveController::moveFollowedItems(QMap<StickyArea*, QList<QGraphicsItem*>> const& followed,
                                             QMap<QGraphicsItem*, StickyArea::StickyPoint> const& points,
                                             QPointF const& shift) {
    for (auto it = followed.cbegin(); it != followed.cend(); ++it) {
        QList<QGraphicsItem*> const& list = it.value();
        if (list.isEmpty())
            continue;
        for (QGraphicsItem* item : list)
            item->setPos(points.value(item).pos + shift);
        QGraphicsItem* first = list.first();
        StickyArea::StickyPoint const point = it.key()->findStickyPoint(points.value(first).pos + shift, first, list);
        it.key()->moveItems(point, first, list);
        it.key()->updateLayout(nullptr);
    }
}

void StickyMoveController::dropFollowedItems(QMap<StickyArea*, QList<QGraphicsItem*>> const& followed,
                                             QMap<QGraphicsItem*, StickyArea::StickyPoint> const& points,
                                             QPointF const& shift) {
    for (StickyArea* area : followed.keys())
        area->setLayoutLocked(false);
    moveFollowedItems(followed, points, shift);
}

QGraphicsItem* StickyMoveController::createPlaceholder(QGraphicsItem* parent, QList<QGraphicsItem*> const& items) const {
    qreal w = -1;
    qreal h = -1;
    for (QGraphicsItem* item : items) {
        QRectF const r = item->boundingRect();
        w += r.width();
        h = std::max(h, r.height());
    }
    auto* placeholder = new QGraphicsRectItem(QRectF(0, 0, w, h), parent);
    placeholder->setBrush(QBrush(Qt::black, Qt::BDiagPattern));
    return placeholder;
}

QList<QGraphicsItem*> StickyMoveController::itemsToMove(QGraphicsItem* item) const {
    if (!scene())
        return {item};
    QList<QGraphicsItem*> items = scene()->selectedItems();
    if (!items.contains(item))
        items.append(item);
    return items;
}

bool StickyMoveController::pointCompare(QPointF const& reference, QPointF const& a, QPointF const& b) const {
    QPointF const da = a - reference;
    QPointF const db = b - reference;
    return da.x() * da.x() + da.y() * da.y() < db.x() * db.x() + db.y() * db.y();
}

QPointF StickyMoveController::searchPointCorrection(StickyArea*, QPointF const& pos) const {
    return pos;
}

void StickyMoveController::toggleItems(QList<QGraphicsItem*> const& items, bool dragging) {
    qreal const z = dragging ? 60 : -60;
    qreal const opacity = dragging ? -0.5 : 0.5;
    for (QGraphicsItem* item : items) {
        item->setZValue(item->zValue() + z);
        item->setOpacity(item->opacity() + opacity);
    }
}

int StickyMoveController::placeholderZValue(StickyArea::StickyPoint const& point) const {
    StickyArea const* area = point.area;
    return area ? area->count() + 1 : 1;
}

bool StickyMoveController::sceneEventFilter(QGraphicsItem* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::GraphicsSceneMousePress:
    case QEvent::GraphicsSceneMouseRelease:
        if (dragInProgress())
            finishDrag();
        return false;
    case QEvent::GraphicsSceneMouseMove: {
        auto* mouse = static_cast<QGraphicsSceneMouseEvent*>(event);
        if (watched->data(1).toBool() || !(mouse->buttons() & Qt::LeftButton))
            return false;
        if (dragInProgress()) {
            if (watched == draggedItem)
                dragProcess(mouse->scenePos() - grabOffset);
            if (orphaned)
                endOrphanedDrag();
            return false;
        }
        QPoint const moved = mouse->screenPos() - mouse->buttonDownScreenPos(Qt::LeftButton);
        if (moved.manhattanLength() <= QApplication::startDragDistance())
            return true;
        sourceArea = findArea(watched);
        if (!sourceArea)
            return false;
        startDrag(watched);
        if (orphaned) {
            endOrphanedDrag();
            return true;
        }
        if (!movingItems.isEmpty())
            grabOffset = mouse->buttonDownScenePos(Qt::LeftButton) - watched->sceneBoundingRect().topLeft();
        return false;
    }
    default:
        return false;
    }
}

QGraphicsItem* StickyMoveController::makePlaceholder(QGraphicsItem* item) {
    QGraphicsItem* placeholder = createPlaceholder(item->parentItem(), movingItems);
    if (placeholder && !placeholder->scene() && item->scene())
        item->scene()->addItem(placeholder);
    return placeholder;
}

void StickyMoveController::deletePlaceholder(StickyArea* area) {
    if (area)
        area->removeItem(placeholderItem);
    delete placeholderItem;
    placeholderItem = nullptr;
}

void StickyMoveController::startDrag(QGraphicsItem* item) {
    if (busy || !sourceArea)
        return;
    ScopedFlagInvert guard(busy);

    QList<QGraphicsItem*> const candidates = itemsToMove(item);
    movingItems.clear();
    for (QGraphicsItem* candidate : candidates)
        if (sourceArea->contains(candidate))
            movingItems.append(candidate);
    if (movingItems.isEmpty())
        return;
    dragStartPos = item->scenePos();
    sourceArea->alignItems(item, movingItems);

    for (QGraphicsItem* candidate : candidates) {
        if (movingItems.contains(candidate))
            continue;
        StickyArea* area = findArea(candidate);
        if (!area)
            continue;
        followedItems[area].append(candidate);
        followedPoints.insert(candidate, area->itemPoint(candidate));
    }

    if (scene()) {
        for (QGraphicsItem* selected : scene()->selectedItems()) {
            if (movingItems.contains(selected)) {
                selected->setSelected(true);
                continue;
            }
            if (followedPoints.contains(selected))
                selected->setSelected(true);
            if (selected->flags() & QGraphicsItem::ItemIsMovable) {
                selected->setFlag(QGraphicsItem::ItemIsMovable, false);
                pinnedItems.insert(selected);
            }
        }
    }

    target = sourceArea->itemPoint(movingItems.first());
    for (QGraphicsItem* moving : movingItems)
        sourceArea->removeItem(moving);
    for (StickyArea* area : followedItems.keys())
        area->setLayoutLocked(true);

    allDraggedItems = movingItems + followedPoints.keys();
    toggleItems(allDraggedItems, true);

    if (target.area->placeholderNeeded()) {
        placeholderItem = makePlaceholder(item);
        if (placeholderItem)
            sourceArea->insertItem(target, placeholderItem, true);
    }

    draggedItem = item;
    followShift = QPointF();
    sourceArea->updateLayout(nullptr);
    emit dragStarted();
}

void StickyMoveController::dragProcess(QPointF const& pos) {
    if (busy || !draggedItem)
        return;
    ScopedFlagInvert guard(busy);

    StickyArea::StickyPoint const point = findBetterPlaceholder(pos, draggedItem, movingItems);
    StickyArea* oldArea = target.area;
    StickyArea* newArea = point.area;
    followShift = draggedItem->scenePos() - dragStartPos;
    if (!newArea) {
        // No connected area takes the items: the target stays where it was.
        moveFollowedItems(followedItems, followedPoints, followShift);
        return;
    }

    QList<StickyArea*> changed;
    if (placeholderItem && !newArea->placeholderNeeded()) {
        deletePlaceholder(oldArea);
        changed.append(oldArea);
    }
    if (placeholderItem) {
        placeholderItem->setZValue(placeholderZValue(point));
        if (newArea == oldArea) {
            newArea->moveItem(point, placeholderItem);
            changed.append(newArea);
        } else {
            oldArea->removeItem(placeholderItem);
            newArea->insertItem(point, placeholderItem, true);
            changed << newArea << oldArea;
        }
    } else if (newArea->placeholderNeeded()) {
        placeholderItem = makePlaceholder(draggedItem);
        if (placeholderItem) {
            newArea->insertItem(point, placeholderItem, true);
            changed.append(newArea);
        }
    }
    for (StickyArea* area : changed)
        if (area)
            area->updateLayout(nullptr);

    moveFollowedItems(followedItems, followedPoints, followShift);

    target = placeholderItem ? newArea->itemPoint(placeholderItem) : point;
    if (newArea != oldArea)
        emit targetChanged();
}

void StickyMoveController::finishDrag() {
    if (busy)
        return;
    ScopedFlagInvert guard(busy);

    StickyArea* targetArea = target.area;
    toggleItems(allDraggedItems, false);
    for (QGraphicsItem* pinned : pinnedItems)
        pinned->setFlag(QGraphicsItem::ItemIsMovable, true);

    QList<QGraphicsItem*> const moving = movingItems;
    auto const points = followedPoints;
    auto const followed = followedItems;
    movingItems.clear();
    followedPoints.clear();
    followedItems.clear();

    if (targetArea && !moving.isEmpty()) {
        targetArea->insertItems(target, draggedItem, moving);
        targetArea->updateLayout(nullptr);
    }
    if (placeholderItem) {
        deletePlaceholder(targetArea);
        if (targetArea)
            targetArea->updateLayout(nullptr);
    }
    dropFollowedItems(followed, points, orphaned || !draggedItem ? followShift : draggedItem->scenePos() - dragStartPos);

    pinnedItems.clear();
    allDraggedItems.clear();
    sourceArea = nullptr;
    draggedItem = nullptr;
    grabOffset = QPointF();
    if (!aborting)
        emit dragFinished(moving);
}

void StickyMoveController::forgetItem(QGraphicsItem* item) {
    if (!draggedItem && movingItems.isEmpty())
        return;
    movingItems.removeAll(item);
    allDraggedItems.removeAll(item);
    pinnedItems.remove(item);
    followedPoints.remove(item);
    for (auto& list : followedItems)
        list.removeAll(item);
    if (item != draggedItem)
        return;
    // The drag lost its anchor: the remaining moving items drop at the target.
    draggedItem = movingItems.isEmpty() ? nullptr : movingItems.first();
    orphaned = true;
    if (!busy)
        endOrphanedDrag();
}

void StickyMoveController::endOrphanedDrag() {
    if (busy || !orphaned)
        return;
    {
        ScopedFlagInvert guard(aborting);
        finishDrag();
    }
    orphaned = false;
}
