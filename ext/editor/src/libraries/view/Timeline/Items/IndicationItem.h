#pragma once

#include "view/Timeline/Items/ClipItem.h"

#include <climits>

// A picture on a clip item, drawn in device pixels and cut on the right
// at the maximal width.
class TimelineScene::ClipItem::IndicationItem : public QGraphicsItem {
public:
    explicit IndicationItem(QGraphicsItem* parent);
    ~IndicationItem() override;

    void setPixmap(const QPixmap& pixmap);
    const QPixmap& pixmap() const { return picture; }

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    int maxWidth = INT_MAX;

private:
    QPixmap picture;
};
