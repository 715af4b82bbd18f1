#include <titlelayer/VideoItem.h>

#include <sceneframes/DrawUtils.h>
#include <sceneframes/StylingObject.h>

#include <QtGui/QPainter>
#include <QtWidgets/QGraphicsSceneMouseEvent>
#include <QtWidgets/QStyleOptionGraphicsItem>

#include <cmath>
#include <stdexcept>

namespace {

// Logical extent of `pixels` device pixels, to the nearest integer with
// halves away from zero.
qreal logicalExtent(int pixels, qreal ratio) { return std::round(pixels / (ratio > 0 ? ratio : 1.0)); }

}  // namespace

VideoItem::VideoItem(const QSizeF& size, QGraphicsItem* parent) : QGraphicsObject(parent), size_(size) {
    setFlags(ItemIsFocusable | ItemIsMovable | ItemIsSelectable);
    setAcceptHoverEvents(true);
}

VideoItem::~VideoItem() = default;

QSizeF VideoItem::sceneSize() const { return size_; }

QPixmap VideoItem::pixmap() const { return pixmap_; }

void VideoItem::setPixmap(const QPixmap& pixmap) {
    prepareGeometryChange();
    pixmap_ = pixmap;
    update();
}

void VideoItem::setStylingObject(StylingObject* styling) { stylingObject_ = styling; }

bool VideoItem::isHighlighted() const { return highlighted_; }

void VideoItem::setSize(QSizeF size) {
    const QRectF rect = boundingRect();
    if (rect.width() <= 0 || rect.height() <= 0)
        throw std::invalid_argument("VideoItem: an empty item cannot be scaled to a size");
    setTransform(QTransform::fromScale(size.width() / rect.width(), size.height() / rect.height()), true);
}

void VideoItem::setHighlight(bool value) {
    highlighted_ = value;
    update();
}

QRectF VideoItem::boundingRect() const {
    if (pixmap_.isNull())
        return QRectF(QPointF(0, 0), size_);
    const qreal ratio = pixmap_.devicePixelRatio();
    const qreal w = logicalExtent(pixmap_.width(), ratio);
    const qreal h = logicalExtent(pixmap_.height(), ratio);
    if (flags() & ItemIsSelectable)
        return QRectF(-0.5, -0.5, w + 1, h + 1);
    return QRectF(0, 0, w, h);
}

QVariant VideoItem::itemChange(GraphicsItemChange change, const QVariant& value) {
    if (change == ItemFlagsChange && ((GraphicsItemFlags(value.toUInt()) ^ flags()) & ItemIsSelectable))
        prepareGeometryChange();
    return QGraphicsObject::itemChange(change, value);
}

void VideoItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget*) {
    if (!pixmap_.isNull()) {
        painter->save();
        QPixmap shown = pixmap_;
        if (shown.devicePixelRatio() <= 0)
            shown.setDevicePixelRatio(1);
        painter->drawPixmap(QPointF(0, 0), shown);
        painter->restore();
    }
    const bool hovered = option->state & QStyle::State_MouseOver;
    const bool selected = option->state & QStyle::State_Selected;
    if (stylingObject_ && hovered && !selected)
        DrawUtils::paintFrame(painter, boundingRect(), stylingObject_, true);
}

void VideoItem::hoverEnterEvent(QGraphicsSceneHoverEvent* event) {
    QGraphicsObject::hoverEnterEvent(event);
    update();
}

void VideoItem::hoverLeaveEvent(QGraphicsSceneHoverEvent* event) {
    QGraphicsObject::hoverLeaveEvent(event);
    update();
}

void VideoItem::mouseReleaseEvent(QGraphicsSceneMouseEvent* event) {
    QGraphicsObject::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton || !(flags() & ItemIsMovable))
        return;
    const QPointF moved = event->scenePos() - event->buttonDownScenePos(Qt::LeftButton);
    if (std::abs(moved.x()) > 1e-12 || std::abs(moved.y()) > 1e-12)
        emit itemMoved();
}
