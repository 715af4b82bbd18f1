#pragma once

#include "view/Wizards/TileGrid/Style.h"

// The look of the slideshow's slide strip: the shared grid values and the
// slide tile's own sizes, colours and pictures.
class SlideCollectionStyle : public virtual TileGrid::Style {
public:
    virtual QPixmap slidePreviewStub() const = 0;
    virtual QColor slideFooterColor() const = 0;
    virtual QColor slideSelectedColor() const = 0;
    virtual int slideSpacing() const = 0;
    virtual int slidePreviewWidth() const = 0;
    virtual int slidePreviewHeight() const = 0;
    virtual int slideFooterHeight() const = 0;
    // Three frames of equal width side by side: at rest, hovered, pressed.
    virtual QPixmap rotatePixmap() const = 0;
    virtual QPixmap removePixmap() const = 0;
};
