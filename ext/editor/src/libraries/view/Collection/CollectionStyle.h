#pragma once

#include <QtGui/QColor>
#include <QtGui/QPixmap>

// The look of a collection grid and its items: preview size, text lines and
// spacing, margins, colours, button pictures and sizes, the badge of new
// items. Implemented by the collection view from its style sheet.
class CollectionStyle {
public:
    virtual ~CollectionStyle() = default;

    virtual int previewWidth() const = 0;
    virtual int previewHeight() const = 0;
    virtual int textStrings() const = 0;
    virtual int textSpacing() const = 0;
    virtual int verticalSpacing() const = 0;
    virtual int horisontalSpacing() const = 0;
    virtual int cMarginLeft() const = 0;
    virtual int cMarginTop() const = 0;
    virtual int cMarginRight() const = 0;
    virtual int cMarginBottom() const = 0;
    virtual QColor textNormalColor() const = 0;
    virtual QColor textHoverColor() const = 0;
    virtual QColor textPressedColor() const = 0;
    virtual QPixmap favIconNormal() const = 0;
    virtual QPixmap favIconHover() const = 0;
    virtual QPixmap favIconActive() const = 0;
    virtual int favIconWidth() const = 0;
    virtual int favIconHeight() const = 0;
    virtual int favIconMarginH() const = 0;
    virtual int favIconMarginV() const = 0;
    virtual QPixmap removeIconNormal() const = 0;
    virtual QPixmap removeIconHover() const = 0;
    virtual QPixmap removeIconActive() const = 0;
    virtual int removeIconWidth() const = 0;
    virtual int removeIconHeight() const = 0;
    virtual int removeIconMarginH() const = 0;
    virtual int removeIconMarginV() const = 0;
    virtual QPixmap newItemPixmap() const = 0;
    virtual int newItemWidth() const = 0;
    virtual int newItemHeight() const = 0;
};
