#pragma once

#include <stagetools/Items/MovableItem.h>

#include <QtCore/QPointer>

class StylingObject;

// A rectangle with its top-left at (0, 0), outlined in the frame style of
// its styling object and, when asked, ruled in thirds. Without a styling
// object it draws nothing: a title's elements hang from such a frame.
class STAGETOOLS_EXPORT FrameItem : public MovableItem {
    Q_OBJECT
public:
    explicit FrameItem(QGraphicsItem* parent = nullptr);

    // Not owned; forgotten when destroyed.
    void setStylingObject(StylingObject* styling);
    void setGridVisible(bool visible);

    QRectF contentRect() const override;
    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

public slots:
    // Scales the item so that its bounds take the size.
    void setSize(const QSizeF& size);
    // Takes the size of the rectangle; its position is not used.
    void setRect(const QRectF& rect);

private:
    QPointer<StylingObject> stylingObject_;
    QRectF rect_;
    bool gridVisible_ = false;
};
