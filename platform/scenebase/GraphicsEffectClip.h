#pragma once

#include <QtCore/QRectF>
#include <QtWidgets/QGraphicsEffect>

// Draws only the part "clipRect" of its item, in item coordinates; an empty
// rectangle hides the item. The property can be animated.
class GraphicsEffectClip : public QGraphicsEffect {
    Q_OBJECT
    Q_PROPERTY(QRectF clipRect READ clipRect WRITE setClipRect NOTIFY clipRectChanged)
public:
    explicit GraphicsEffectClip(const QRectF& clipRect, QObject* parent = nullptr);

    QRectF clipRect() const { return clipRect_; }
    void setClipRect(const QRectF& rect);

    QRectF boundingRectFor(const QRectF& sourceRect) const override;

signals:
    void clipRectChanged(const QRectF& rect);

protected:
    void draw(QPainter* painter) override;

private:
    QRectF clipRect_;
};
