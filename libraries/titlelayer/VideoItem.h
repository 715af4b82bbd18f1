#pragma once

#include <titlelayer/TitleLayerExport.h>

#include <QtCore/QPointer>
#include <QtCore/QSizeF>
#include <QtGui/QPixmap>
#include <QtWidgets/QGraphicsObject>

class StylingObject;

// A movable, selectable picture of a video on a title scene: shows the frame
// last given to setPixmap, reports a drag with itemMoved and, with a styling
// object set, outlines itself in the highlighted frame style while hovered.
class TITLELAYER_EXPORT VideoItem : public QGraphicsObject {
    Q_OBJECT
public:
    VideoItem(const QSizeF& size, QGraphicsItem* parent);
    ~VideoItem() override;

    // The size given at construction, in scene units; frames are decoded at it.
    QSizeF sceneSize() const;
    QPixmap pixmap() const;
    // A pixmap whose device pixel ratio is 0 or below is taken at ratio 1.
    void setPixmap(const QPixmap& pixmap);

    // Not owned; a destroyed styling object is as none.
    void setStylingObject(StylingObject* styling);
    bool isHighlighted() const;

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

public slots:
    // Scales the item's transform so that what it shows spans `size`. Throws
    // std::invalid_argument when the item is empty (0 wide or high), since no
    // scale maps it onto a size.
    void setSize(QSizeF size);
    void setHighlight(bool value);

signals:
    void geometryChanged();
    void itemMoved();

protected:
    // The bounds hold a margin only while the item is selectable.
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;
    void hoverEnterEvent(QGraphicsSceneHoverEvent* event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

private:
    QPointer<StylingObject> stylingObject_;
    bool highlighted_ = false;
    QPixmap pixmap_;
    QSizeF size_;
};
