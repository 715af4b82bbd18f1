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
    size_ = child_->boundingRect().size();
    child_->setPos(-size_.width() / 2, -size_.height() / 2);
}

QRectF CenterAlignmentItem::boundingRect() const {
    return QRectF(QPointF(-size_.width() / 2, -size_.height() / 2), size_);
}

void CenterAlignmentItem::paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) {}
