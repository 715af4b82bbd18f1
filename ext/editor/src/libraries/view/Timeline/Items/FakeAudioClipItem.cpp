#include "view/Timeline/Items/FakeAudioClipItem.h"

#include "view/Timeline/TimelineStyle.h"

#include <QtGui/QPainter>

TimelineScene::FakeAudioClipItem::FakeAudioClipItem() : ClipItem(nullptr) {}

void TimelineScene::FakeAudioClipItem::setText(const QString& text) {
    text_ = text;
    update();
}

void TimelineScene::FakeAudioClipItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option,
                                             QWidget* widget) {
    ClipItem::paint(painter, option, widget);
    if (!style() || text_.isEmpty())
        return;
    // The text keeps its size at every zoom: it is drawn in device pixels.
    const QTransform device = painter->transform();
    const QRectF box = device.mapRect(boundingRect());
    painter->resetTransform();
    painter->setPen(style()->fontColor());
    painter->setFont(style()->textFont());
    painter->drawText(box, Qt::AlignLeft | Qt::AlignVCenter, text_);
    painter->setTransform(device);
}

QColor TimelineScene::FakeAudioClipItem::normalBgColor() const {
    return style()->fakeAudioClipBg();
}
