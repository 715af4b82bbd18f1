#pragma once

#include <QtCore/QRectF>
#include <QtGui/QTransform>

class QPainter;
class QStyleOptionGraphicsItem;
class QWidget;

// What a draw function of a CachedDrawer paints with: the painter, the style
// option and the widget of one paint call. The painter may be swapped for one
// that paints into a cache picture.
class DrawContext {
public:
    DrawContext(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget);
    virtual ~DrawContext();

    QPainter* painter() const { return painter_; }
    const QStyleOptionGraphicsItem* option() const { return option_; }
    QWidget* widget() const { return widget_; }

    void setPainter(QPainter* painter) { painter_ = painter; }
    void setOption(const QStyleOptionGraphicsItem* option) { option_ = option; }

    // The area the drawing covers, in the painter's coordinates; empty when
    // the drawing cannot be cached.
    virtual QRectF area() const;
    // The transform from the painter's coordinates to the scene, which fixes
    // the resolution of a cache picture.
    virtual QTransform sceneTransform() const;

private:
    QPainter* painter_;
    const QStyleOptionGraphicsItem* option_;
    QWidget* widget_;
};

// The context of a text item: its bounding rectangle and scene transform.
class DrawContextText : public DrawContext {
public:
    DrawContextText(QPainter* painter, const QRectF& rect, const QTransform& transform,
                    const QStyleOptionGraphicsItem* option, QWidget* widget);

    QRectF area() const override { return rect_; }
    QTransform sceneTransform() const override { return transform_; }

private:
    QRectF rect_;
    QTransform transform_;
};
