#pragma once

#include "view/Wizards/TileGrid/Button.h"

namespace FilmMaker {

class ClipCollectionStyle;

// The remove button of a clip tile, drawn with the style's remove pictures:
// at rest, under the pointer and pressed. Without a style it has no size.
class ButtonItem : public TileGrid::Button {
    Q_OBJECT

public:
    explicit ButtonItem(QGraphicsItem* parent);

    // The style is not owned.
    void setStyle(const ClipCollectionStyle* style);

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    const ClipCollectionStyle* style_ = nullptr;
};

}  // namespace FilmMaker
