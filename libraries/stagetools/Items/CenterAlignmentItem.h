#pragma once

#include <stagetools/StageToolsExport.h>

#include <QtWidgets/QGraphicsItem>

// An invisible parent that keeps its child centred on its own origin, by
// the child's size: a child whose bounds do not start at (0, 0) ends up
// off centre by that offset.
class STAGETOOLS_EXPORT CenterAlignmentItem : public QGraphicsItem {
public:
    // Takes `child` as its child item and centres it.
    CenterAlignmentItem(QGraphicsItem* child, QGraphicsItem* parent = nullptr);
    ~CenterAlignmentItem() override;

    // Centres the child again, after its size changed.
    void align();
    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    QGraphicsItem* child_;
    // The child's size as of the last alignment.
    QSizeF size_;
};
