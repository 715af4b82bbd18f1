#pragma once

#include "view/Wizards/TileGrid/Style.h"

namespace FilmMaker {

// The look of the film maker's clip collection: the shared grid values and
// the clip tile's own sizes, colours and pictures.
class ClipCollectionStyle : public virtual TileGrid::Style {
public:
    virtual int clipBackgroundIconWidth() const = 0;
    virtual int clipBackgroundIconHeight() const = 0;
    virtual QColor clipBackgroundColor() const = 0;
    virtual QPixmap clipImageBackground() const = 0;
    virtual QPixmap clipVideoBackground() const = 0;
    virtual QColor clipFooterColor() const = 0;
    virtual QColor clipBorderColorNormal() const = 0;
    virtual QColor clipBorderColorHover() const = 0;
    virtual QColor clipBorderColorSelect() const = 0;
    virtual int clipItemWidth() const = 0;
    virtual int clipItemHeight() const = 0;
    virtual int clipSpacing() const = 0;
    virtual int clipBorderWidth() const = 0;
    virtual int borderSpacing() const = 0;
    virtual int clipPreviewWidth() const = 0;
    virtual int clipPreviewHeight() const = 0;
    virtual int clipFooterHeight() const = 0;
    virtual int clipFooterMargins() const = 0;
    virtual int clipIconWidth() const = 0;
    virtual int clipIconHeight() const = 0;
    virtual QPixmap clipIconVideo() const = 0;
    virtual QPixmap clipIconImage() const = 0;
    virtual QPixmap removePixmapNormal() const = 0;
    virtual QPixmap removePixmapHover() const = 0;
    virtual QPixmap removePixmapActive() const = 0;
    virtual int removeWidth() const = 0;
    virtual int removeHeight() const = 0;
};

}  // namespace FilmMaker
