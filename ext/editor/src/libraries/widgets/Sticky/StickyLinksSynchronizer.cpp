#include "widgets/Sticky/StickyLinksSynchronizer.h"

#include "widgets/Sticky/StickyCompositeArea.h"
#include "widgets/Sticky/StickyMoveController.h"

#include <QtWidgets/QGraphicsLineItem>
#include <QtWidgets/QGraphicsObject>
#include <QtWidgets/QGraphicsScene>

#include <cmath>
#include <map>
#include <vector>

namespace {

QRectF sceneRect(QGraphicsItem const* item) {
    return item->mapRectToScene(item->boundingRect());
}

bool nearlyZero(QPointF const& p) {
    return std::abs(p.x()) <= 1e-12 && std::abs(p.y()) <= 1e-12;
}

QLineF indicatorLine(QGraphicsItem* master, QGraphicsItem* slave) {
    QPointF const s = slave->scenePos();
    return QLineF(s, QPointF(s.x(), master ? master->scenePos().y() : s.y()));
}

// Holds an indicator; one that its scene has deleted already is not deleted
// again, nor is a graphics object that its parent item has deleted.
QSharedPointer<QGraphicsItem> holdIndicator(QGraphicsItem* indicator) {
    QPointer<QGraphicsScene> scene = indicator ? indicator->scene() : nullptr;
    bool const inScene = !scene.isNull();
    QPointer<QGraphicsObject> object = indicator ? indicator->toGraphicsObject() : nullptr;
    bool const isObject = !object.isNull();
    return QSharedPointer<QGraphicsItem>(indicator, [scene, inScene, object, isObject](QGraphicsItem* item) {
        if ((!inScene || scene) && (!isObject || object))
            delete item;
    });
}

}  // namespace

StickyLinksSynchronizer::StickyLinksSynchronizer(QObject* parent) : QObject(parent) {}

StickyLinksSynchronizer::~StickyLinksSynchronizer() = default;

QGraphicsItem* StickyLinksSynchronizer::createLinkIndicator(QGraphicsItem* master, QGraphicsItem* slave) {
    auto* line = new QGraphicsLineItem(indicatorLine(master, slave));
    if (slave->scene())
        slave->scene()->addItem(line);
    return line;
}

void StickyLinksSynchronizer::updateLinkIndicator(QGraphicsItem* indicator, QGraphicsItem* master,
                                                  QGraphicsItem* slave) {
    if (!indicator || !master || !slave)
        return;
    if (auto* line = dynamic_cast<QGraphicsLineItem*>(indicator))
        line->setLine(indicatorLine(master, slave));
}

bool StickyLinksSynchronizer::slaveShown(QGraphicsItem* master, QGraphicsItem*, QPointF const& offset) const {
    return offset.x() >= 0 && offset.x() < master->boundingRect().width();
}

void StickyLinksSynchronizer::setMasterStickyArea(StickyArea* area) {
    areas.insert(area);
    independentAreas.insert(area);
    masterArea = area;
}

void StickyLinksSynchronizer::addStickyArea(StickyArea* area, bool independent) {
    areas.insert(area);
    if (independent)
        independentAreas.insert(area);
}

void StickyLinksSynchronizer::removeStickyArea(StickyArea* area) {
    areas.remove(area);
    independentAreas.remove(area);
    if (masterArea == area)
        masterArea = nullptr;
    if (compositeArea == area)
        compositeArea = nullptr;
}

void StickyLinksSynchronizer::setCompositeStickyArea(StickyCompositeArea* area) {
    areas.insert(area);
    compositeArea = area;
}

void StickyLinksSynchronizer::setStickyMoveController(StickyMoveController* controller) {
    moveController = controller;
}

void StickyLinksSynchronizer::connectItem(QGraphicsItem* item) {
    connectedItems.insert(item);
}

bool StickyLinksSynchronizer::isConnected(QGraphicsItem const* item) const {
    return connectedItems.contains(const_cast<QGraphicsItem*>(item));
}

void StickyLinksSynchronizer::unlink(QGraphicsItem* slave) {
    auto found = links.find(slave);
    if (found == links.end())
        return;
    if (QGraphicsItem* master = found->master) {
        auto masterSlaves = slavesOf.find(master);
        if (masterSlaves != slavesOf.end()) {
            masterSlaves->remove(slave);
            if (masterSlaves->isEmpty())
                slavesOf.erase(masterSlaves);
        }
    }
    links.erase(found);
}

void StickyLinksSynchronizer::disconnectItem(QGraphicsItem* item) {
    connectedItems.remove(item);
    ignoredItems.remove(item);
    unlink(item);
    indicators.remove(item);
    for (QGraphicsItem* slave : slavesOf.take(item)) {
        links.remove(slave);
        indicators.remove(slave);
    }
}

StickyArea* StickyLinksSynchronizer::findArea(QGraphicsItem const* item) const {
    for (StickyArea* area : areas)
        if (area->contains(item))
            return area;
    return nullptr;
}

void StickyLinksSynchronizer::updateLayout(QGraphicsItem* item) {
    if (StickyArea* area = findArea(item))
        area->updateLayout(item);
}

void StickyLinksSynchronizer::addLink(QGraphicsItem* slave, QGraphicsItem* master, QPointF const& offset) {
    auto found = links.find(slave);
    if (found != links.end()) {
        if (found->master)
            slavesOf[found->master].remove(slave);
        found->master = master;
    } else {
        links.insert(slave, LinkDescription{master, offset});
    }
    slavesOf[master].insert(slave);
    showIndicator(slave, master);
    restoreSlaves(master, PositionFunction());
}

void StickyLinksSynchronizer::setLinkOffset(QGraphicsItem* slave, QPointF const& offset) {
    auto found = links.find(slave);
    if (found == links.end())
        return;
    found->offset = offset;
    auto const indicator = indicators.constFind(slave);
    if (indicator != indicators.cend() && *indicator)
        updateLinkIndicator(indicator->data(), found->master, slave);
}

void StickyLinksSynchronizer::restoreSlaves(QGraphicsItem* master, PositionFunction const& position) {
    auto found = slavesOf.constFind(master);
    if (found == slavesOf.cend() || ignoredItems.contains(master))
        return;

    std::map<StickyArea*, std::vector<std::pair<int, QGraphicsItem*>>> groups;
    for (QGraphicsItem* slave : *found) {
        if (ignoredItems.contains(slave))
            continue;
        StickyArea* area = findArea(slave);
        if (!area)
            continue;
        int const level = area->itemPoint(slave).level;
        auto& group = groups[area];
        auto at = std::find_if(group.begin(), group.end(), [level](auto const& e) { return e.first >= level; });
        group.insert(at, {level, slave});
    }

    qreal const masterLeft = sceneRect(master).left();
    for (auto& [area, group] : groups) {
        for (auto const& entry : group) {
            QGraphicsItem* slave = entry.second;
            LinkDescription& link = links[slave];
            QPointF offset = link.offset;
            if (position)
                offset = position(slave, offset);
            link.offset = offset;
            QPointF const target(masterLeft + offset.x() - slave->boundingRect().x(), slave->scenePos().y());
            StickyArea::StickyPoint const point = area->findStickyPoint(target, slave);
            bool const visible = slaveShown(master, slave, offset);
            slave->setVisible(visible);
            if (QSharedPointer<QGraphicsItem> indicator = indicators.value(slave))
                indicator->setVisible(visible);
            area->moveItem(point, slave);
        }
        area->updateLayout(nullptr);
    }
}

void StickyLinksSynchronizer::ignoreRestore(QGraphicsItem* item) {
    ignoredItems.insert(item);
}

StickyLinksSynchronizer::LinkDescription StickyLinksSynchronizer::findBetterMaster(QGraphicsItem* item) const {
    LinkDescription const none;
    if (!masterArea && !compositeArea)
        return none;
    QPointF const topLeft = sceneRect(item).topLeft();
    QGraphicsItem* candidate = nullptr;
    StickyArea* holder = findArea(item);
    bool const floating = !holder;
    StickyArea* targetArea = nullptr;
    if (holder && holder == compositeArea)
        candidate = compositeArea->rootOf(item);
    if (floating && moveController) {
        StickyArea::StickyPoint const point = moveController->targetPoint();
        targetArea = point.area;
        if (compositeArea && targetArea == compositeArea)
            candidate = compositeArea->rootOf(compositeArea->itemAt(point));
    }
    if (!candidate) {
        for (StickyArea* area : independentAreas)
            if ((floating && area == targetArea) || area->contains(item))
                return none;
        if (!masterArea)
            return none;
        candidate = masterArea->itemAt(masterArea->findStickyPoint(topLeft, nullptr));
    }
    if (!candidate || candidate == item)
        return none;
    return LinkDescription{candidate, topLeft - sceneRect(candidate).topLeft()};
}

void StickyLinksSynchronizer::storeLinks() {
    for (QGraphicsItem* slave : connectedItems) {
        LinkDescription const old = links.value(slave);
        LinkDescription const better = findBetterMaster(slave);
        if (better.master == old.master && nearlyZero(better.offset - old.offset))
            continue;
        if (old.master)
            unlink(slave);
        if (better.master && findArea(better.master) != findArea(slave)) {
            slave->setVisible(true);
            slavesOf[better.master].insert(slave);
            links.insert(slave, better);
        }
    }
}

void StickyLinksSynchronizer::resetLinks() {
    slavesOf.clear();
    links.clear();
    indicators.clear();
    ignoredItems.clear();
}

void StickyLinksSynchronizer::updateIndicator(QGraphicsItem* item) {
    QList<QGraphicsItem*> subjects{item};
    for (QGraphicsItem* slave : slavesOf.value(item))
        subjects.append(slave);
    for (QGraphicsItem* subject : subjects) {
        LinkDescription const better = findBetterMaster(subject);
        if (!better.master && nearlyZero(better.offset)) {
            indicators.remove(subject);
            continue;
        }
        showIndicator(subject, better.master);
    }
}

void StickyLinksSynchronizer::showIndicator(QGraphicsItem* slave, QGraphicsItem* master) {
    // Fitted again rather than made anew: an item's deletion costs its scene
    // a walk over every item's filters.
    auto found = indicators.find(slave);
    if (found != indicators.end() && *found)
        updateLinkIndicator(found->data(), master, slave);
    else
        indicators.insert(slave, holdIndicator(createLinkIndicator(master, slave)));
}
