// The clip item's geometry in device pixels, its painting and its tooltip.
#include "view/Timeline/Format.h"
#include "view/Timeline/Items/ClipItem.h"
#include "view/Timeline/Items/ClipLook.h"
#include "view/Timeline/TimelineGraphicsView.h"

#include <interface/Animation/Item.h>
#include <interface/Envelope/TransformationInterpolator.h>
#include <interface/Transformation/Object.h>
#include <interface/Types/String.h>

#include <QtGui/QPainter>
#include <QtWidgets/QStyleOptionGraphicsItem>

#include <algorithm>
#include <cmath>

QRectF TimelineScene::ClipItem::boundingRect() const {
    return rectangle;
}

QPainterPath TimelineScene::ClipItem::shape() const {
    QPainterPath path;
    path.addRect(boundingRect());
    return path;
}

QRectF TimelineScene::ClipItem::marginArea() const {
    const TimelineStyle* look = style();
    const QSizeF indents = look ? itemSize(QSizeF(look->paintedRectHorIndent(), look->paintedRectVertIndent()))
                                : QSizeF(0, 0);
    QRectF area = boundingRect().adjusted(indents.width(), indents.height(), -indents.width(), -indents.height());
    if (area.width() < 0)
        area.setWidth(0);
    return area;
}

QMarginsF TimelineScene::ClipItem::spacerMargins() const {
    const qreal width = static_cast<qreal>(spacerWidth);
    switch (spacerBorder) {
    case LeftBorder:
        return QMarginsF(width, 0, 0, 0);
    case RightBorder:
        return QMarginsF(0, 0, width, 0);
    default:
        return QMarginsF();
    }
}

QRectF TimelineScene::ClipItem::paintedRect() const {
    QRectF painted = marginArea().marginsRemoved(spacerMargins());
    if (painted.width() < 0)
        painted.setWidth(0);
    return painted;
}

QRectF TimelineScene::ClipItem::spacerRect() const {
    const QRectF painted = paintedRect();
    const qreal width = static_cast<qreal>(spacerWidth);
    switch (spacerBorder) {
    case LeftBorder:
        return QRectF(painted.left() - width, painted.y(), width, painted.height()) & marginArea();
    case RightBorder:
        return QRectF(painted.right(), painted.y(), width, painted.height()) & marginArea();
    default:
        return QRectF();
    }
}

QRectF TimelineScene::ClipItem::imageContentRect() const {
    const TimelineStyle* look = style();
    if (image_.isNull() || !look)
        return QRectF();
    const QRectF device = deviceRect(paintedRect());
    const qreal left = look->leftContentIndent();
    const qreal availableWidth = device.width() - left - look->rightContentIndent();
    const qreal availableHeight = device.height() - look->topContentIndent() - look->bottomContentIndent();
    const qreal scaledHeight = image_.height() * imageScale;
    const qreal height = std::min(scaledHeight, availableHeight);
    int width = static_cast<int>(image_.width() * imageScale);
    if (scaledHeight != 0)
        width = static_cast<int>(width * height / scaledHeight);
    width = std::max(std::min(width, static_cast<int>(availableWidth)), 0);
    return QRectF(device.x() + left, device.y() + device.height() / 2 - height / 2, width, height);
}

QRectF TimelineScene::ClipItem::textContentRect() const {
    const TimelineStyle* look = style();
    if (!look)
        return QRectF();
    const QRectF device = deviceRect(paintedRect());
    const qreal left = 2 * look->leftContentIndent() + imageContentRect().width();
    const qreal right = look->rightContentIndent();
    return QRectF(device.x() + left, device.y(), device.width() - left - right, device.height());
}

QPointF TimelineScene::ClipItem::contentCorner() const {
    const TimelineStyle* look = style();
    const QSizeF margin = look ? itemSize(QSizeF(look->leftContentIndent() + 0.5, look->topContentIndent() + 1))
                               : QSizeF(0, 0);
    return paintedRect().topLeft() + QPointF(margin.width(), margin.height());
}

void TimelineScene::ClipItem::setImage(const QPixmap& image, float scale) {
    image_ = image;
    imageScale = scale;
}

QString TimelineScene::ClipItem::shownText() const {
    return clip_ && clip_->name ? QString(*clip_->name) : QString();
}

void TimelineScene::ClipItem::updateContent() {
    text_ = shownText();
    const TimelineScene* owner = timelineScene();
    const QFontMetrics metrics(owner ? owner->graphicsView()->font() : QFont());
    setToolTip(QStringLiteral("%1\n%2").arg(metrics.elidedText(text_, Qt::ElideRight, 500),
                                           Format::formatFull(timing().duration, true)));
}

void TimelineScene::ClipItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) {
    if (!style())
        return;
    painter->save();
    painter->setTransform(viewportTransform().inverted(), true);
    drawSpacer(painter, option, widget);
    drawBackground(painter, option, widget);
    drawImageContent(painter, option, widget);
    drawTextContent(painter, option, widget);
    drawBorder(painter, option, widget);
    drawEnvelopes(painter, option, widget);
    painter->restore();
}

void TimelineScene::ClipItem::drawSpacer(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    const QRectF spacer = deviceRect(spacerRect());
    if (spacer.width() <= 0 || spacer.height() <= 0)
        return;
    painter->save();
    painter->setPen(Qt::NoPen);
    painter->setOpacity(0.2);
    painter->fillRect(spacer, Qt::white);
    painter->restore();
}

QBrush TimelineScene::ClipItem::backgroundBrush(const QStyleOptionGraphicsItem* option) const {
    QColor colour = normalBgColor();
    if (option && option->state.testFlag(QStyle::State_MouseOver))
        colour = hoverBgColor();
    if (highlight_ & PlaybackHighlight)
        colour = hoverBgColor();
    if (highlight_ & EditHighlight)
        colour = selectedBgColor();
    if (isMuted())
        colour = mutedBgColor();
    return QBrush(colour, Qt::SolidPattern);
}

void TimelineScene::ClipItem::drawBackground(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget*) {
    painter->fillRect(deviceRect(paintedRect()), backgroundBrush(option));
}

void TimelineScene::ClipItem::drawImageContent(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    const QRectF target = imageContentRect();
    if (image_.isNull() || (target.width() == 0 && target.height() == 0))
        return;
    const qreal scale = image_.height() != 0 ? target.height() / image_.height() : 1.0;
    // A narrow target shows the picture's left part instead of squeezing it.
    const QRectF source(0, 0, target.width() / scale, image_.height());
    const bool resized = !qFuzzyCompare(target.width(), source.width()) ||
                         !qFuzzyCompare(target.height(), source.height());
    painter->save();
    painter->setRenderHint(QPainter::SmoothPixmapTransform, resized);
    painter->drawPixmap(target, image_, source);
    painter->restore();
}

void TimelineScene::ClipItem::drawTextContent(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    const QRectF area = textContentRect();
    if (text_.isEmpty() || area.width() < 0 || area.height() < 0)
        return;
    painter->save();
    painter->setPen(fontColor());
    painter->setFont(style()->textFont());
    painter->setClipRect(area, Qt::IntersectClip);
    painter->drawText(area, Qt::AlignLeft | Qt::AlignVCenter, text_);
    painter->restore();
}

void TimelineScene::ClipItem::drawBorder(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget*) {
    const QRectF device = deviceRect(paintedRect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPen pen(style()->clipBorderColor(), 0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    pen.setCosmetic(true);
    painter->save();
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    if ((highlight_ & EditHighlight) && stored.track != TrackTypes::LinkedAudio) {
        painter->drawLine(device.topLeft(), device.topRight());
        painter->drawLine(device.bottomLeft(), device.bottomRight());
    } else if (option && option->state.testFlag(QStyle::State_Selected)) {
        painter->drawRect(device);
    }
    painter->restore();
}

void TimelineScene::ClipItem::drawEnvelopes(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    if (!envelopesVisible)
        return;
    const QRectF device = deviceRect(paintedRect());
    painter->save();
    painter->setClipRect(device, Qt::IntersectClip);
    painter->setPen(QPen(envelopeColor(), style()->envelopeWidth()));
    drawEnvelope(painter, cropEnvelope(), device.bottom() - cropEnvelopeMargin());
    drawEnvelope(painter, moveEnvelope(), device.top() + moveEnvelopeMargin());
    painter->restore();
}

// A line between two keys of different values, ending in an arrow at the
// later key; keys of equal values draw nothing.
void TimelineScene::ClipItem::drawEnvelope(QPainter* painter, const Envelope::Transformation* envelope, qreal y) {
    if (!envelope || envelope->keyValues().empty())
        return;
    const Timeline::ClipTiming shown = timing();
    const QTransform toDevice = viewportTransform();
    const auto deviceX = [&](double step) {
        const qreal x = static_cast<qreal>(shown.sourceDuration) * step - static_cast<qreal>(shown.sourcePosition);
        return toDevice.map(QPointF(x, 0)).x();
    };
    const QPixmap arrow = envelopeArrowPixmap();
    const float scale = style()->iconScaleFactor();
    const QSizeF arrowSize(std::round(arrow.width() * scale), std::round(arrow.height() * scale));
    const auto& keys = envelope->keyValues();
    qreal previousX = deviceX(keys.front().step);
    for (std::size_t i = 1; i < keys.size(); ++i) {
        const qreal x = deviceX(keys[i].step);
        if (!(keys[i].value == keys[i - 1].value)) {
            painter->drawLine(QPointF(previousX, y), QPointF(x, y));
            painter->save();
            painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
            painter->drawPixmap(QRectF(QPointF(x - arrowSize.width(), y - arrowSize.height() / 2), arrowSize), arrow,
                                QRectF(arrow.rect()));
            painter->restore();
        }
        previousX = x;
    }
}
