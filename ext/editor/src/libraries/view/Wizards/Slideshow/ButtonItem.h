#pragma once

#include "view/Wizards/TileGrid/Button.h"

#include <QtGui/QPixmap>

// A rotate or remove button of a slide tile, drawn from a picture of three
// frames of equal width: at rest, hovered, pressed.
class ButtonItem : public TileGrid::Button {
    Q_OBJECT

public:
    explicit ButtonItem(QGraphicsItem* parent);

    void setPixmap(const QPixmap& pixmap);

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
    void hoverEnterEvent(QGraphicsSceneHoverEvent* event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent* event) override;

private:
    QPixmap pixmap_;
    bool hovered_ = false;
};
