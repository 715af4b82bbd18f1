#include "widgets/Sticky/StickyCompositeArea.h"

#include <QtWidgets/QGraphicsItem>

#include <utility>

StickyCompositeArea::StickyCompositeArea(QObject* parent) : StickyArea(parent) {}

StickyCompositeArea::~StickyCompositeArea() {
    for (StickyArea* area : slotAreas)
        area->setContainer(nullptr);
}

void StickyCompositeArea::setSlotFinder(SlotFinder finder) {
    slotFinder = std::move(finder);
}

void StickyCompositeArea::addStickySlot(StickyArea* area, QGraphicsItem* root) {
    int const slot = slotAreas.isEmpty() ? 0 : slotAreas.lastKey() + 1;
    slotAreas.insert(slot, area);
    areaSlots.insert(area, slot);
    slotRoots.insert(slot, root);
    changedSlots.insert(slot);
    area->setContainer(this);
}

void StickyCompositeArea::removeStickySlot(StickyArea* area) {
    auto found = areaSlots.find(area);
    if (found == areaSlots.end())
        return;
    int const slot = found.value();
    area->setContainer(nullptr);
    areaSlots.erase(found);
    slotAreas.remove(slot);
    slotRoots.remove(slot);
    changedSlots.erase(slot);
}

int StickyCompositeArea::slotOf(QGraphicsItem const* item) const {
    auto const placed = placements.constFind(item);
    if (placed == placements.cend())
        return -1;
    StickyArea* area = placed->area;
    auto const slot = areaSlots.constFind(area);
    return slot != areaSlots.cend() && area->contains(item) ? slot.value() : -1;
}

QGraphicsItem* StickyCompositeArea::rootOf(QGraphicsItem* item) {
    int const slot = slotOf(item);
    return slot < 0 ? nullptr : slotRoots.value(slot);
}

StickyArea* StickyCompositeArea::itemSlot(QGraphicsItem* item) const {
    int const slot = slotOf(item);
    return slot < 0 ? nullptr : slotAreas.value(slot);
}

bool StickyCompositeArea::isAcceptable(QList<QGraphicsItem*> const& list) const {
    if (slotAreas.isEmpty() || list.size() != 1)
        return false;
    for (StickyArea* area : slotAreas)
        if (area->isAcceptable(list))
            return true;
    return false;
}

StickyArea::StickyPoint StickyCompositeArea::findStickyPoint(QPointF const& pos, QGraphicsItem* item) {
    StickyPoint result;
    result.area = this;
    if (item && slotFinder) {
        auto const only = areaSlots.constFind(slotFinder(item));
        if (only != areaSlots.cend()) {
            result.pos = only.key()->findStickyPoint(pos, item).pos;
            result.index = only.value();
            return result;
        }
    }
    bool found = false;
    qreal best = 0;
    for (auto it = slotAreas.cbegin(); it != slotAreas.cend(); ++it) {
        if (item && !it.value()->isAcceptable({item}))
            continue;
        StickyPoint const candidate = it.value()->findStickyPoint(pos, item);
        QPointF const d = candidate.pos - pos;
        qreal const distance = d.x() * d.x() + d.y() * d.y();
        if (!found || distance < best) {
            found = true;
            best = distance;
            result.pos = candidate.pos;
            result.index = it.key();
        }
    }
    return result;
}

StickyArea::StickyPoint StickyCompositeArea::itemPoint(QGraphicsItem* item) {
    StickyPoint point;
    point.area = this;
    point.pos = item->scenePos();
    point.index = std::max(0, slotOf(item));
    return point;
}

QGraphicsItem* StickyCompositeArea::itemAt(StickyPoint const& point) {
    StickyArea* area = slotAreas.value(point.index);
    if (!area)
        return nullptr;
    return area->itemAt(area->findStickyPoint(point.pos, nullptr));
}

void StickyCompositeArea::insertItemInternal(StickyPoint const& point, QGraphicsItem* item) {
    StickyArea* area = slotAreas.value(point.index);
    if (!area)
        return;
    area->insertItem(area->findStickyPoint(point.pos, item), item, false);
    changedSlots.insert(point.index);
    auto const placed = placements.find(item);
    if (placed != placements.end()) {
        placed->area = area;
    } else {
        placements.insert(item, Placement{area, static_cast<int>(items.size())});
        items.append(item);
    }
    noteHeld(item);
    unmeasured.insert(item);
}

void StickyCompositeArea::moveItemInternal(StickyPoint const& point, QGraphicsItem* item) {
    removeItemInternal(item);
    insertItemInternal(point, item);
}

void StickyCompositeArea::removeItemInternal(QGraphicsItem* item) {
    noteReleased(item);
    geometry.remove(item);
    unmeasured.erase(item);
    int const slot = slotOf(item);
    // The last item takes the place of the one that goes.
    auto const placed = placements.constFind(item);
    if (placed != placements.cend()) {
        QGraphicsItem* last = items.takeLast();
        if (last != item) {
            items[placed->place] = last;
            placements[last].place = placed->place;
        }
        placements.erase(placed);
    }
    if (slot < 0)
        return;
    slotAreas.value(slot)->removeItem(item);
    changedSlots.insert(slot);
}

void StickyCompositeArea::updateLayoutInner(QGraphicsItem*) {
    if (items.isEmpty())
        return;
    for (int slot : std::exchange(changedSlots, {}))
        if (StickyArea* area = slotAreas.value(slot))
            area->updateLayout(nullptr);
}

void StickyCompositeArea::noteItemChanged(QGraphicsItem* item) {
    StickyArea::noteItemChanged(item);
    if (contains(item))
        unmeasured.insert(item);
}

void StickyCompositeArea::noteSlotChanged(StickyArea* slot) {
    // A slot's items move with its origin and its layout.
    for (QGraphicsItem* item : *slot)
        if (contains(item))
            unmeasured.insert(item);
}

void StickyCompositeArea::noteSlotGone(StickyArea* slot) {
    removeStickySlot(slot);
}

void StickyCompositeArea::measureChanged() const {
    // The extents are relative to the origin, and its moves take the items
    // along; the vertical ones are measured the way the area grows.
    if (verticalDirection() != measuredDirection) {
        geometry.clear();
        unmeasured.insert(items.cbegin(), items.cend());
        measuredDirection = verticalDirection();
    }
    for (QGraphicsItem* item : std::exchange(unmeasured, {}))
        geometry.set(item, measure(item));
}

qreal StickyCompositeArea::width() const {
    measureChanged();
    return geometry.furthestRight().value_or(0);
}

qreal StickyCompositeArea::height() const {
    measureChanged();
    return geometry.furthestVertical().value_or(0);
}
