#pragma once

#include <QtCore/QMap>
#include <QtCore/QObject>
#include <QtCore/QPointF>
#include <QtCore/QPointer>
#include <QtCore/QSet>
#include <QtCore/QSharedPointer>

#include <boost/function.hpp>

class QGraphicsItem;
class StickyArea;
class StickyCompositeArea;
class StickyMoveController;

// Keeps slave items of sticky areas attached to master items at a horizontal
// offset: when a master moves or is resized its slaves are put back, each
// snapped by its own area, and hidden when the offset falls outside the
// master. After a drag every connected item is relinked to the item it now
// lies on; while an item moves, an indicator shows its would-be master.
class StickyLinksSynchronizer : public QObject {
public:
    struct LinkDescription {
        QGraphicsItem* master = nullptr;
        QPointF offset;
    };
    using PositionFunction = boost::function<QPointF(QGraphicsItem*, QPointF const&)>;

    explicit StickyLinksSynchronizer(QObject* parent);
    ~StickyLinksSynchronizer() override;

    void setMasterStickyArea(StickyArea* area);
    void addStickyArea(StickyArea* area, bool independent);
    void removeStickyArea(StickyArea* area);
    void setCompositeStickyArea(StickyCompositeArea* area);
    void setStickyMoveController(StickyMoveController* controller);
    void connectItem(QGraphicsItem* item);
    bool isConnected(QGraphicsItem const* item) const;
    // Forgets the item everywhere: its own link, its place among its
    // master's slaves, the links of its slaves and their indicators.
    void disconnectItem(QGraphicsItem* item);
    StickyArea* findArea(QGraphicsItem const* item) const;
    void updateLayout(QGraphicsItem* item);
    void addLink(QGraphicsItem* slave, QGraphicsItem* master, QPointF const& offset);
    // Gives a held link a new offset and fits its indicator, moving nothing:
    // the caller has placed the slave. The slave's own slaves stay linked.
    void setLinkOffset(QGraphicsItem* slave, QPointF const& offset);
    void restoreSlaves(QGraphicsItem* master, PositionFunction const& position);
    void ignoreRestore(QGraphicsItem* item);
    void storeLinks();
    LinkDescription findBetterMaster(QGraphicsItem* item) const;
    void resetLinks();
    void updateIndicator(QGraphicsItem* item);
    QMap<QGraphicsItem*, LinkDescription> const& linkMap() const { return links; }
    QSharedPointer<QGraphicsItem> slaveIndicator(QGraphicsItem* item) const { return indicators.value(item); }
    QSet<QGraphicsItem*> slaves(QGraphicsItem* item) const { return slavesOf.value(item); }
    QGraphicsItem* masterOf(QGraphicsItem* item) const { return links.value(item).master; }

protected:
    virtual QGraphicsItem* createLinkIndicator(QGraphicsItem* master, QGraphicsItem* slave);
    virtual void updateLinkIndicator(QGraphicsItem* indicator, QGraphicsItem* master, QGraphicsItem* slave);
    // Whether a slave put back at `offset` from its master's left edge is
    // shown: only while the offset lies within the master.
    virtual bool slaveShown(QGraphicsItem* master, QGraphicsItem* slave, QPointF const& offset) const;

    QSet<StickyArea*> areas;
    QSet<StickyArea*> independentAreas;
    StickyCompositeArea* compositeArea = nullptr;
    StickyArea* masterArea = nullptr;
    QPointer<StickyMoveController> moveController;
    QMap<QGraphicsItem*, LinkDescription> links;
    QSet<QGraphicsItem*> connectedItems;
    QMap<QGraphicsItem*, QSet<QGraphicsItem*>> slavesOf;
    QMap<QGraphicsItem*, QSharedPointer<QGraphicsItem>> indicators;
    QSet<QGraphicsItem*> ignoredItems;

private:
    void unlink(QGraphicsItem* slave);
    // Points the slave's indicator at the master, made if it has none.
    void showIndicator(QGraphicsItem* slave, QGraphicsItem* master);
};
