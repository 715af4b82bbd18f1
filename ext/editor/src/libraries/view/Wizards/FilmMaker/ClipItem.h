#pragma once

#include "view/Wizards/FilmMaker/ClipCollectionScene.h"
#include "view/Wizards/TileGrid/Item.h"

#include <interface/Timeline/Details/ClipViewBase.h>

namespace StaticPreview {
class Object;
}

namespace FilmMaker {

class ButtonItem;

// The tile of one main-track clip of the import timeline: its preview (or
// the hover preview's frame), else a background picture with a status
// mark; a footer with the clip's kind and length; a border that shows hover
// and selection; and a remove button while the pointer is on it.
class ClipCollectionScene::ClipItem : public TileGrid::Item, public Timeline::Details::ClipViewBase {
    Q_OBJECT

public:
    explicit ClipItem(const Timeline::Clip* clip);
    ~ClipItem() override;

    const Timeline::Clip* clip() const { return clip_; }
    // Takes a copy of an image preview's picture; other previews change nothing.
    void setPreview(const StaticPreview::Object* preview);
    void setCutawayPixmap(const QPixmap& pixmap);
    const QPixmap& cutawayPixmap() const { return cutaway_; }
    void retranslate();
    // A picture clip: told by the clip once its file opened, else by the extension.
    bool isImage() const;
    ButtonItem* removeButton() const { return remove_; }

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

signals:
    void removeRequested(const Timeline::Clip* clip);

protected:
    using Timeline::Details::ClipViewBase::clipChanged;
    void clipChanged() override;
    void updateButtons() override;

private:
    const ClipCollectionStyle* style() const;
    void takeClip();
    void paintPreview(QPainter* painter, const ClipCollectionStyle& look);
    void paintFooter(QPainter* painter, QWidget* widget, const ClipCollectionStyle& look);
    void paintBorder(QPainter* painter, const ClipCollectionStyle& look);

    const Timeline::Clip* clip_;
    QPixmap cutaway_;
    ButtonItem* remove_;
    bool pictureExtension_;
};

}  // namespace FilmMaker
