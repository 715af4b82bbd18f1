#pragma once

#include <QtGui/QPixmap>
#include <QtWidgets/QGraphicsObject>

namespace TileGrid {

// A tile of a grid: movable, selectable, hover-aware, with a name (also its
// tool tip) and a preview picture. Its buttons follow the hover and the
// selection through updateButtons().
class Item : public QGraphicsObject {
    Q_OBJECT

public:
    explicit Item(QGraphicsItem* parent = nullptr);

    void setName(const QString& name);
    const QString& tileName() const { return name_; }
    bool isHovered() const { return hovered_; }

protected:
    // Places and shows the buttons; the style is read through the scene.
    virtual void updateButtons() = 0;
    void setPreviewPicture(const QPixmap& picture);
    const QPixmap& previewPicture() const { return preview_; }

    void hoverEnterEvent(QGraphicsSceneHoverEvent* event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent* event) override;
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;

private:
    bool hovered_ = false;
    QString name_;
    QPixmap preview_;
};

}  // namespace TileGrid
