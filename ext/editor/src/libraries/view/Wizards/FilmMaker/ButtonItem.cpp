#include "view/Wizards/FilmMaker/ButtonItem.h"

#include "view/Wizards/FilmMaker/ClipCollectionStyle.h"

#include <QtGui/QPainter>
#include <QtWidgets/QStyleOptionGraphicsItem>

namespace FilmMaker {

ButtonItem::ButtonItem(QGraphicsItem* parent) : TileGrid::Button(parent) {}

void ButtonItem::setStyle(const ClipCollectionStyle* style) {
    prepareGeometryChange();
    style_ = style;
    update();
}

QRectF ButtonItem::boundingRect() const {
    return style_ ? QRectF(0, 0, style_->removeWidth(), style_->removeHeight()) : QRectF();
}

void ButtonItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget*) {
    if (!style_)
        return;
    const QPixmap picture = isPressed()                                     ? style_->removePixmapActive()
                            : option && (option->state & QStyle::State_MouseOver) ? style_->removePixmapHover()
                                                                                  : style_->removePixmapNormal();
    painter->drawPixmap(boundingRect(), picture, QRectF(picture.rect()));
}

}  // namespace FilmMaker
