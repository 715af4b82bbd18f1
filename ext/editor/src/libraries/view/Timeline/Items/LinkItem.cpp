#include "view/Timeline/Items/LinkItem.h"

#include "view/Timeline/Items/ClipItem.h"
#include "view/Timeline/TimelineStyle.h"

#include <QtGui/QPainter>

#include <cmath>

namespace {

QColor linkColor(const TimelineStyle& style, TrackTypes::TrackType track) {
    switch (track) {
    case TrackTypes::LinkedAudio:
        return style.nativeLinkColor();
    case TrackTypes::SecondAudio:
    case TrackTypes::MainAudio:
        return style.audioLinkColor();
    case TrackTypes::Titles:
        return style.titleLinkColor();
    case TrackTypes::OverlayVideo:
        return style.pipLinkColor();
    default:
        return style.overlayLinkColor();
    }
}

}  // namespace

TimelineScene::LinkItem::LinkItem(QGraphicsItem* linked) : QGraphicsObject(linked), linked(linked) {
    setFlag(ItemIgnoresTransformations);
    setZValue(-5);
}

void TimelineScene::LinkItem::updateLink(QGraphicsItem* master) {
    if (!master || !linked)
        return;
    const QRectF a = linked->sceneBoundingRect();
    const QRectF b = master->sceneBoundingRect();
    const qreal toTop = std::abs(a.top() - b.top());
    const qreal toBottom = std::abs(a.top() - b.bottom());
    QLineF line = toBottom > toTop ? QLineF(a.left(), a.bottom(), a.left(), b.top())
                                   : QLineF(a.left(), b.bottom(), a.left(), a.top());
    if (line.p2().y() < line.p1().y())
        line = QLineF(line.p2(), line.p1());
    prepareGeometryChange();
    line_ = line;
    setPos(parentItem() ? parentItem()->mapFromScene(line.p1()) : line.p1());
}

QRectF TimelineScene::LinkItem::boundingRect() const {
    const TimelineStyle* look = style();
    const qreal horizontal = look ? look->paintedRectHorIndent() : 0;
    const qreal vertical = look ? look->paintedRectVertIndent() : 0;
    return QRectF(horizontal + 1, -vertical, 2, line_.length() + 2 * vertical);
}

void TimelineScene::LinkItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    const TimelineStyle* look = style();
    if (!look)
        return;
    if (const auto* clip = dynamic_cast<const ClipItem*>(linked))
        color = linkColor(*look, clip->timing().track);
    painter->fillRect(boundingRect(), color);
}

const TimelineStyle* TimelineScene::LinkItem::style() const {
    const auto* owner = qobject_cast<TimelineScene*>(scene());
    return owner ? owner->style() : nullptr;
}
