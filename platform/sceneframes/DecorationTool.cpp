#include "DecorationTool.h"

#include "DrawUtils.h"
#include "GroupDecoration.h"
#include "StylingObject.h"

#include <QtGui/QPainter>
#include <QtWidgets/QGraphicsSceneMouseEvent>

DecorationTool::DecorationTool(GroupDecoration* decoration) : QGraphicsObject(decoration) {}

GroupDecoration* DecorationTool::decoration() const { return static_cast<GroupDecoration*>(parentItem()); }

double DecorationTool::handleSide() const {
    const StylingObject* styling = decoration()->stylingObject();
    const int size = styling ? styling->handleSize() : StylingObject::defaultHandleSize();
    return size / decoration()->viewScale();
}

QRectF DecorationTool::handleRect(const QPointF& centre) const {
    return QRectF(centre.x() - side_ / 2, centre.y() - side_ / 2, side_, side_);
}

void DecorationTool::sync() {
    const QVector<QPointF> centres = placeHandles();
    const double side = handleSide();
    // Lines drawn under the handles may join them to the item.
    const QRectF lead =
        centres.isEmpty() ? QRectF() : decoration()->leadSceneTransform().mapRect(decoration()->leadRect());
    if (centres == centres_ && side == side_ && lead == lead_)
        return;
    // The scene's index drops the old bounds only while they still hold.
    prepareGeometryChange();
    centres_ = centres;
    side_ = side;
    lead_ = lead;
}

QRectF DecorationTool::boundingRect() const {
    QRectF bounds;
    for (const QPointF& c : centres_)
        bounds |= handleRect(c);
    bounds |= lead_;
    const double margin = side_;
    return bounds.adjusted(-margin, -margin, margin, margin);
}

QPainterPath DecorationTool::shape() const {
    QPainterPath path;
    for (const QPointF& c : centres_)
        path.addRect(handleRect(c));
    return path;
}

void DecorationTool::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    paintUnderHandles(painter);
    for (int i = 0; i < centres_.size(); ++i)
        DrawUtils::paintHandle(painter, handleRect(centres_[i]), decoration()->stylingObject(), i == dragged_);
}

int DecorationTool::handleAt(const QPointF& position) const {
    for (int i = 0; i < centres_.size(); ++i)
        if (handleRect(centres_[i]).contains(position))
            return i;
    return -1;
}

void DecorationTool::mousePressEvent(QGraphicsSceneMouseEvent* event) {
    const int index = event->button() == Qt::LeftButton ? handleAt(event->pos()) : -1;
    if (index < 0) {
        event->ignore();
        return;
    }
    event->accept();
    dragged_ = index;
    decoration()->beginEdit();
    beginDrag(index, event->scenePos());
    update();
}

void DecorationTool::mouseMoveEvent(QGraphicsSceneMouseEvent* event) {
    if (dragged_ < 0)
        return;
    drag(event->scenePos());
}

void DecorationTool::mouseReleaseEvent(QGraphicsSceneMouseEvent* event) {
    if (dragged_ < 0 || event->button() != Qt::LeftButton)
        return;
    dragged_ = -1;
    update();
    decoration()->endEdit();
}
