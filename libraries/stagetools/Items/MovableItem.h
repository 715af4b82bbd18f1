#pragma once

#include <stagetools/StageToolsExport.h>

#include <QtWidgets/QGraphicsObject>

// A movable, highlightable item of the editing scene with a content
// rectangle. Signals a move when the left button is released away from
// where it went down, and scales about its centre on a wheel turn with
// Shift held (one notch of 120 by 1.012).
class STAGETOOLS_EXPORT MovableItem : public QGraphicsObject {
    Q_OBJECT
public:
    explicit MovableItem(QGraphicsItem* parent = nullptr);

    virtual QRectF contentRect() const = 0;
    bool isHighlighted() const { return highlighted_; }

public slots:
    void setHighlight(bool value);

signals:
    void itemMoved();
    void geometryChanged();

protected:
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    void wheelEvent(QGraphicsSceneWheelEvent* event) override;

    bool highlighted_ = false;
};
