#include "view/Timeline/Items/TitleClipItem.h"

#include "view/Timeline/Items/ClipLook.h"

#include <titlelayer/TextAlgorithms.h>

#include <interface/Overlay/Item.h>
#include <interface/Overlay/Preset.h>
#include <interface/Translator/Translator.h>
#include <interface/Types/String.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QStringList>

namespace {

enum PresetType { Title = 1, Callout = 2, Sticker = 3 };

}  // namespace

TimelineScene::TitleClipItem::TitleClipItem(StickyLinksSynchronizer* synchronizer, const Timeline::Clip* clip)
    : ClipItem(synchronizer, clip),
      isTitle(clip->overlay && clip->overlay->type == Title),
      tag(clip->overlay ? clip->overlay->tag : std::string()) {}

TimelineScene::TitleClipItem::~TitleClipItem() = default;

const ClipLook& TimelineScene::TitleClipItem::look() const {
    return isTitle ? ClipLook::title : ClipLook::overlay;
}

QString TimelineScene::TitleClipItem::presetText() const {
    QStringList texts;
    if (const Overlay::Preset* preset = clip()->overlay)
        for (const Overlay::Item& item : preset->items)
            if (item.type == 1 || item.type == 4) {
                const QString text = PlainTextFromHtml(QString::fromStdString(item.text)).simplified();
                if (!text.isEmpty())
                    texts << text;
            }
    return texts.join(QLatin1Char(' '));
}

QString TimelineScene::TitleClipItem::shownText() const {
    if (!isTitle)
        return Translator::translate(tag);
    const QString text = presetText();
    return text.isEmpty() ? QCoreApplication::translate("TitleClipItem", "Enter text here...") : text;
}

void TimelineScene::TitleClipItem::drawImageContent(QPainter* painter, const QStyleOptionGraphicsItem* option,
                                                    QWidget* widget) {
    const Overlay::Preset* preset = clip()->overlay;
    if (!preset)
        return;
    const bool muted = isMuted();
    ClipLook::Picture icon = nullptr;
    switch (preset->type) {
    case Title:
        icon = muted ? &TimelineStyle::titleClipMutedIcon : &TimelineStyle::titleClipIcon;
        break;
    case Callout:
        icon = muted ? &TimelineStyle::calloutClipMutedIcon : &TimelineStyle::calloutClipIcon;
        break;
    case Sticker:
        icon = muted ? &TimelineStyle::stickerClipMutedIcon : &TimelineStyle::stickerClipIcon;
        break;
    default:
        break;
    }
    if (icon)
        setImage(ClipLook::get(style(), icon), style()->iconScaleFactor());
    ClipItem::drawImageContent(painter, option, widget);
}
