#include "view/Timeline/ClipLinksSynchronizer.h"

#include "view/Timeline/Items/LinkItem.h"

QGraphicsItem* TimelineScene::ClipLinksSynchronizer::createLinkIndicator(QGraphicsItem* master, QGraphicsItem* slave) {
    auto* line = new LinkItem(slave);
    line->updateLink(master);
    return line;
}

void TimelineScene::ClipLinksSynchronizer::updateLinkIndicator(QGraphicsItem* indicator, QGraphicsItem* master,
                                                               QGraphicsItem* slave) {
    if (!indicator || !master || !slave)
        return;
    if (auto* line = dynamic_cast<LinkItem*>(indicator))
        line->updateLink(master);
}

bool TimelineScene::ClipLinksSynchronizer::slaveShown(QGraphicsItem*, QGraphicsItem*, QPointF const&) const {
    return true;
}
