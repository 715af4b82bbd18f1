#include "CenterAlignmentItem.h"

CenterAlignmentItem::CenterAlignmentItem(QGraphicsItem* child, QGraphicsItem* parent)
    : QGraphicsItem(parent), child_(child) {
    setFlag(ItemHasNoContents);
    child_->setParentItem(this);
    align();
}

CenterAlignmentItem::~CenterAlignmentItem() = default;

void CenterAlignmentItem::align() {
    prepareGeometryChange();
    const QSizeF size = child_->boundingRect().size();
    child_->setPos(-size.width() / 2, -size.height() / 2);
}

QRectF CenterAlignmentItem::boundingRect() const {
    const QSizeF size = child_->boundingRect().size();
    return QRectF(QPointF(-size.width() / 2, -size.height() / 2), size);
}

void CenterAlignmentItem::paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) {}
