#pragma once

#include <QtGui/QPixmap>
#include <QtWidgets/QGraphicsObject>

#include <string>

class CollectionStyle;

namespace EditorCollection {

class ButtonItem;

// One entry of a collection grid: its preview, its translated name in up to
// the style's number of lines below it, a frame and text colour that follow
// hover and selection, the badge of new items, and the favourite and remove
// buttons, shown on hover while the status enables them.
//
// Status bits: 4 enables the favourite button, 8 the remove button, 16
// draws the badge; 1 and 2 mean nothing here (the scene that made the item
// lets it be dragged by bit 2).
//
// A press and a release over the item make a click; a press that moves
// past the drag distance is a drag, asked of the scene by dragRequested(),
// and its release is no click.
class CollectionItemBase : public QGraphicsObject {
    Q_OBJECT

public:
    explicit CollectionItemBase(const CollectionStyle* style);
    ~CollectionItemBase() override;

    // The preview and the text lines under it, as of the last updateSize.
    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    virtual void setPreview(const QPixmap& preview);
    virtual void setStatus(int status);
    virtual void setNameTag(const std::string& tag);
    virtual void setDescriptionTag(const std::string& tag);
    virtual QPixmap preview() const;
    virtual int status() const;
    // The name as drawn under the preview, its lines joined by line breaks.
    QString shownName() const;
    // The translation of the name tag.
    virtual QString name() const;
    virtual QString description() const;
    // The name tag: the item's identity among the favourites.
    virtual std::string tag() const;
    virtual QSize previewSize() const;
    virtual QPixmap newItemPixmap() const;
    virtual int newItemWidth() const;
    virtual int newItemHeight() const;

    const CollectionStyle* style() const { return style_; }
    // Takes the size again from the style and the scene's font, telling the
    // scene first when it changes; the scene calls it before each layout.
    void updateSize();
    // Sets the tooltips of the item and its buttons.
    void retranslate();
    // A button shows when it is enabled and marked or the item is under the mouse.
    void updateButtonsVisibility();
    void setFavoriteStatus(bool favorite);

    ButtonItem* favoriteButton() const { return favoriteButton_; }
    ButtonItem* removeButton() const { return removeButton_; }

signals:
    void clicked();
    void favoriteToggled();
    void removeRequested();
    // The press moved past the drag distance; the scene may start a drag.
    void dragRequested();

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    void hoverEnterEvent(QGraphicsSceneHoverEvent* event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent* event) override;
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;

private:
    // The name broken into the lines drawn under the preview.
    QString displayText(const QFont& font, int width, int lines) const;

    const CollectionStyle* style_;
    int status_ = 0;
    bool hovered_ = false;
    // The press being followed became a drag.
    bool dragged_ = false;
    QPixmap preview_;
    std::string nameTag_;
    std::string descriptionTag_;
    ButtonItem* favoriteButton_;
    ButtonItem* removeButton_;
    QRectF bounds_;
};

}  // namespace EditorCollection
