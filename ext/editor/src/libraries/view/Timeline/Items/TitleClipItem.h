#pragma once

#include "view/Timeline/Items/ClipItem.h"

#include <string>

// The item of a title, callout or sticker clip: the kind's icon and the
// title's text, or the callout's or sticker's name.
class TimelineScene::TitleClipItem : public TimelineScene::ClipItem,
                                     public TimelineScene::BaseItem<TimelineScene::TitleClipItem> {
public:
    TitleClipItem(StickyLinksSynchronizer* synchronizer, const Timeline::Clip* clip);
    ~TitleClipItem() override;

protected:
    const ClipLook& look() const override;
    // A title's text, or a prompt for it; the translated tag of a callout
    // or sticker.
    QString shownText() const override;
    void drawImageContent(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    QString presetText() const;

    bool isTitle;
    std::string tag;
};
