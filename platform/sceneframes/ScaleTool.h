#pragma once

#include "DecorationTool.h"

#include <QtGui/QTransform>

// Scale handles on sections of the lead item's bounding rectangle (corners
// and edge middles). Dragging a handle scales the items about the opposite
// corner or edge, in the lead item's own axes.
class ScaleTool : public DecorationTool {
    Q_OBJECT
public:
    enum AspectMode {
        // Each axis follows the handle on its own; an edge changes one axis.
        FreeAspect = 0,
        // Both axes scale by one factor, so the aspect ratio stays.
        KeepAspect = 1,
    };

    ScaleTool(const QList<Qt::WindowFrameSection>& sections, int aspectMode, GroupDecoration* parent);

    QList<Qt::WindowFrameSection> sections() const { return sections_; }
    int aspectMode() const { return aspectMode_; }

protected:
    QVector<QPointF> placeHandles() const override;
    void beginDrag(int index, const QPointF& start) override;
    void drag(const QPointF& position) override;

private:
    QList<Qt::WindowFrameSection> sections_;
    int aspectMode_;

    struct Drag {
        Qt::WindowFrameSection section;
        QPointF handle;  // in the lead item's coordinates
        QPointF anchor;  // the point that stays
        QTransform scene;
    } drag_{};
};
