#include "view/Timeline/Items/AdjustmentsIndicator.h"

#include "view/Timeline/Items/ItemLook.h"

#include "view/Timeline/TimelineStyle.h"
#include "view/Tools/ClipAdjustmentsEditor.h"

#include <QtGui/QCursor>
#include <QtGui/QFontMetrics>
#include <QtGui/QPainter>
#include <QtWidgets/QGraphicsSceneMouseEvent>

#include <algorithm>
#include <cmath>

TimelineScene::AdjustmentsIndicator::AdjustmentsIndicator(const Timeline::Clip* clip, QGraphicsItem* parent)
    : PubSub::Agent("TimelineScene::AdjustmentsIndicator"), QGraphicsItem(parent), clip(clip) {
    clipObserve(clip);
    setFlag(ItemIgnoresTransformations);
    setAcceptHoverEvents(true);
    updateState();
}

TimelineScene::AdjustmentsIndicator::~AdjustmentsIndicator() = default;

TimelineScene::AdjustmentsIndicator* TimelineScene::AdjustmentsIndicator::of(AdjustmentsIndicator* existing,
                                                                          const Timeline::Clip* clip,
                                                                          QGraphicsItem* parent) {
    if (existing || ClipAdjustmentsEditor::adjustments(clip).isEmpty())
        return existing;
    return new AdjustmentsIndicator(clip, parent);
}

void TimelineScene::AdjustmentsIndicator::updateState() {
    prepareGeometryChange();
    setVisible(!ClipAdjustmentsEditor::adjustments(clip).isEmpty());
    retranslate();
}

void TimelineScene::AdjustmentsIndicator::retranslate() {
    const QString list = ClipAdjustmentsEditor::adjustments(clip).join(QStringLiteral(", "));
    setToolTip(QFontMetrics(QFont()).elidedText(list, Qt::ElideRight, 400));
}

void TimelineScene::AdjustmentsIndicator::setMaxWidth(int width) {
    prepareGeometryChange();
    maxWidth = width;
}

const TimelineStyle* TimelineScene::AdjustmentsIndicator::style() const {
    return styleOf(this);
}

float TimelineScene::AdjustmentsIndicator::iconScale() const {
    const TimelineStyle* look = style();
    return look ? look->iconScaleFactor() : 1.0f;
}

QRectF TimelineScene::AdjustmentsIndicator::boundingRect() const {
    const float scale = iconScale();
    const QPixmap shown = pixmap.isNull() && style() ? style()->effectsPixmapNormal() : pixmap;
    return QRectF(0, 0, std::min(static_cast<int>(std::lround(shown.width() * scale)), maxWidth),
                  std::lround(shown.height() * scale));
}

void TimelineScene::AdjustmentsIndicator::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    const TimelineStyle* look = style();
    if (pixmap.isNull() && look)
        pixmap = look->effectsPixmapNormal();
    float scale = iconScale();
    const QRectF target(0, 0, std::min(pixmap.width(), maxWidth), std::lround(pixmap.height() * scale));
    if (std::abs(scale) <= 1e-5f)
        scale = 1.0f;
    painter->save();
    painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter->drawPixmap(target, pixmap, QRectF(0, 0, target.width() / scale, target.height() / scale));
    painter->restore();
}

void TimelineScene::AdjustmentsIndicator::hoverEnterEvent(QGraphicsSceneHoverEvent*) {
    prepareGeometryChange();
    if (const TimelineStyle* look = style())
        pixmap = look->effectsPixmapHover();
}

void TimelineScene::AdjustmentsIndicator::hoverLeaveEvent(QGraphicsSceneHoverEvent*) {
    prepareGeometryChange();
    if (const TimelineStyle* look = style())
        pixmap = look->effectsPixmapNormal();
}

void TimelineScene::AdjustmentsIndicator::mousePressEvent(QGraphicsSceneMouseEvent* event) {
    // Taken here, the press neither selects nor drags the clip.
    event->accept();
}

void TimelineScene::AdjustmentsIndicator::mouseReleaseEvent(QGraphicsSceneMouseEvent* event) {
    QGraphicsItem::mouseReleaseEvent(event);
    ClipAdjustmentsEditor::showAdjustments(clip, QCursor::pos());
}

void TimelineScene::AdjustmentsIndicator::clipChanged(const Timeline::Clip* now, const Timeline::Clip* old) {
    if (now && old && now->effects != old->effects)
        updateState();
}
