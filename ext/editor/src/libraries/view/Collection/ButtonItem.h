#pragma once

#include <QtCore/QMap>
#include <QtCore/QSize>
#include <QtGui/QIcon>
#include <QtGui/QPixmap>
#include <QtWidgets/QGraphicsObject>

namespace EditorCollection {

// A small pixmap button on a collection item: the Normal picture at rest,
// Active under the mouse, Selected while marked or pressed. A press and a
// release of the left button over it make a click.
class ButtonItem : public QGraphicsObject {
    Q_OBJECT

public:
    ButtonItem(QGraphicsItem* parent, const QSize& size);

    void setPixmap(QIcon::Mode mode, const QPixmap& pixmap) { pixmaps[mode] = pixmap; }
    void setMarked(bool on) { marked = on; }
    bool isMarked() const { return marked; }
    bool isPressed() const { return pressed; }
    // The picture its next paint draws.
    QIcon::Mode mode() const;

signals:
    void clicked();

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    void hoverEnterEvent(QGraphicsSceneHoverEvent* event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent* event) override;
    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    QSize size;
    bool marked = false;
    bool pressed = false;
    bool hovered = false;
    QMap<QIcon::Mode, QPixmap> pixmaps;
};

}  // namespace EditorCollection
