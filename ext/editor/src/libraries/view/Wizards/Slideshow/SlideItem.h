#pragma once

#include "view/Wizards/Slideshow/SlideCollectionScene.h"
#include "view/Wizards/TileGrid/Item.h"

#include <interface/Slideshow/Details/SlideViewBase.h>

class ButtonItem;

// The tile of one slide: its preview (a stub and a status mark while it
// has none) and, under the pointer, the name footer, the outline and the
// rotate and remove buttons. A broken slide has no rotate button.
class SlideCollectionScene::SlideItem : public TileGrid::Item, public Slideshow::Details::SlideViewBase {
    Q_OBJECT

public:
    explicit SlideItem(const Slideshow::Slide* slide);
    ~SlideItem() override;

    const Slideshow::Slide* slide() const { return slide_; }
    void setPreview(const QPixmap& preview) { setPreviewPicture(preview); }
    void retranslate();
    ButtonItem* rotateButton() const { return rotate_; }
    ButtonItem* removeButton() const { return remove_; }

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

signals:
    void rotateRequested(const Slideshow::Slide* slide);
    void removeRequested(const Slideshow::Slide* slide);

protected:
    using Slideshow::Details::SlideViewBase::slideChanged;
    void slideChanged() override;
    void updateButtons() override;

private:
    const SlideCollectionStyle* style() const;
    void takeSlide();

    const Slideshow::Slide* slide_;
    ButtonItem* rotate_;
    ButtonItem* remove_;
};
