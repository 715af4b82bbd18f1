#pragma once

#include <stagetools/Items/MovableItem.h>

#include <QtCore/QPointer>
#include <QtGui/QPixmap>

class StylingObject;

// The picture of the current frame on the editing scene: drawn at an
// opacity, outlined in the frame style, and shaded (style 4 fill) over the
// area another item covers or over the rest of the picture. Without a
// styling object only the picture is drawn.
class STAGETOOLS_EXPORT PixmapItem : public MovableItem {
    Q_OBJECT
public:
    enum ShadingMode { ShadingInside = 0, ShadingOutside = 1 };

    explicit PixmapItem(const QPixmap& pixmap, QGraphicsItem* parent = nullptr);

    QPixmap pixmap() const;
    void setPixmap(const QPixmap& pixmap);
    // Percent; frame and shading stay opaque.
    void setPixmapOpacity(int percent);
    void setBoundsVisible(bool visible);
    // Not owned; repainted with the next update.
    void setShading(QGraphicsObject* item, PixmapItem::ShadingMode mode);
    // Not owned; forgotten when destroyed.
    void setStylingObject(StylingObject* styling);

    // The picture's size in device-independent pixels, rounded; empty for
    // a null picture.
    QRectF contentRect() const override;
    // The content with half a pixel around it when selectable.
    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
    // The bounds hold a margin only while the item is selectable.
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;

public slots:
    void setSize(const QSizeF& size);

private:
    QPointer<StylingObject> stylingObject_;
    QPixmap pixmap_;
    int opacity_ = 100;
    bool boundsVisible_ = true;
    QGraphicsObject* shadingItem_ = nullptr;
    ShadingMode shadingMode_ = ShadingInside;
};
