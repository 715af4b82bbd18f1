#include "view/Timeline/Items/TapeIndicator.h"

#include "view/Timeline/TimelineStyle.h"

#include <QtGui/QPainter>

TimelineScene::TapeIndicator::TapeIndicator(QGraphicsItem* parent) : QGraphicsLineItem(parent) {}

void TimelineScene::TapeIndicator::reach(qreal width) {
    const qreal kept = line().x2();
    if (kept >= width && kept <= 2 * width)
        return;
    setLine(0, 0, 1.5 * width, 0);
}

void TimelineScene::TapeIndicator::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    const auto* owner = qobject_cast<TimelineScene*>(scene());
    const TimelineStyle* look = owner ? owner->style() : nullptr;
    if (!look)
        return;
    painter->setPen(QPen(look->hDelimiterBorderColor(), 0));
    painter->drawLine(line());
    painter->setPen(QPen(look->hDelimiterColor(), 0));
    painter->drawLine(line().translated(0, 1));
}
