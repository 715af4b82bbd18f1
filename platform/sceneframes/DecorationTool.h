#pragma once

#include <QtCore/QVector>
#include <QtWidgets/QGraphicsObject>

class GroupDecoration;

// A set of handles of a GroupDecoration. Handles are squares of the styling
// object's handle size, centred on points that a tool derives from the
// decoration's lead item; dragging one hands the drag to the tool.
class DecorationTool : public QGraphicsObject {
    Q_OBJECT
public:
    explicit DecorationTool(GroupDecoration* decoration);

    GroupDecoration* decoration() const;

    // Re-places the handles over the decoration's lead item.
    void sync();

    // Handle centres, in scene coordinates; empty without items.
    QVector<QPointF> handleCentres() const { return centres_; }

    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
    // The handle centres for the decoration's current lead item.
    virtual QVector<QPointF> placeHandles() const = 0;
    // Drag of handle `index` from `start` to `position` (scene coordinates),
    // between the decoration's beginEdit and endEdit.
    virtual void beginDrag(int index, const QPointF& start) = 0;
    virtual void drag(const QPointF& position) = 0;
    // Anything drawn under the handles.
    virtual void paintUnderHandles(QPainter* painter) {}

    double handleSide() const;
    QRectF handleRect(const QPointF& centre) const;

    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

private:
    int handleAt(const QPointF& position) const;

    // What the bounds are made of, as of the last sync.
    QVector<QPointF> centres_;
    double side_ = 0.0;
    QRectF lead_;
    int dragged_ = -1;
};
