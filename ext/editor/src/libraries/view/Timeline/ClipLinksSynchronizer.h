#pragma once

#include "view/Timeline/TimelineScene.h"

#include <widgets/Sticky/StickyLinksSynchronizer.h>

// The links between clip items: a link line from each slave to its master.
// A line is a child of its slave: it goes with the slave when the slave
// goes first, and the synchronizer deletes it when it drops the link.
// Slaves stay shown wherever they lie: while an edit runs their items
// fade the ones outside the master, and the timeline's rules decide after
// the edit which clips stay.
class TimelineScene::ClipLinksSynchronizer : public StickyLinksSynchronizer {
public:
    using StickyLinksSynchronizer::StickyLinksSynchronizer;

protected:
    QGraphicsItem* createLinkIndicator(QGraphicsItem* master, QGraphicsItem* slave) override;
    void updateLinkIndicator(QGraphicsItem* indicator, QGraphicsItem* master, QGraphicsItem* slave) override;
    bool slaveShown(QGraphicsItem* master, QGraphicsItem* slave, QPointF const& offset) const override;
};
