#include "OverlayPresetEditor.h"

#include <logic/Overlay/TitleHelper.h>
#include <logic/Overlay/TitleOverlayProvider.h>
#include <stagetools/SceneHelper.h>

#include <interface/Overlay/Item.h>
#include <interface/Overlay/Preset.h>
#include <interface/Timeline/Clip.h>

#include <scenevector/SvgItem.h>
#include <titlelayer/TimerItem.h>
#include <titlelayer/TitleItem.h>
#include <titlelayer/VideoItem.h>

#include <QtCore/QScopedValueRollback>
#include <QtGui/QTextDocument>
#include <QtWidgets/QGraphicsScene>

#include <memory>

namespace {

// The composition's stage with the overlays drawn, which the editor leaves
// out for the edited clip.
constexpr int kBackgroundLevel = 2;

}  // namespace

OverlayPresetEditor::OverlayPresetEditor(QObject* parent)
    : PubSub::Agent("OverlayPresetEditor"), CanvasEditor(parent) {
    useCompositionBackground(kBackgroundLevel);
}

OverlayPresetEditor::~OverlayPresetEditor() { unloadItems(); }

bool OverlayPresetEditor::accepts(const Timeline::Clip* clip) const { return clip && clip->overlay; }

QGraphicsObject* OverlayPresetEditor::itemOf(int index) const {
    for (const Loaded& loaded : items_)
        if (loaded.index == index)
            return loaded.item;
    return nullptr;
}

void OverlayPresetEditor::loadItems(const Timeline::Clip* clip) {
    unloadItems();
    SceneHelper* canvas = sceneHelper();
    const TitleOverlayProvider* provider = TitleOverlayProvider::instance();
    const QSizeF size = canvas->scene()->sceneRect().size();
    int index = -1;
    for (const Overlay::Item& element : clip->overlay->items) {
        ++index;
        QGraphicsObject* item = nullptr;
        switch (element.type) {
        case Overlay::Item::Text:
        case Overlay::Item::Timer: {
            TitleItem* text = provider->createEditItem(element, size);
            text->setStylingObject(canvas->stylingObject());
            text->setReadOnly(!element.editable);
            connect(text, &TitleItem::itemMoved, this, [this, text] { changedItem(text); });
            connect(text, &TitleItem::contentEdited, this, [this, text] { changedItem(text); });
            connect(text, &TitleItem::geometryChanged, this, [this, text] { changedItem(text); });
            // Typing reaches the clip while the item is still being edited.
            connect(text->document(), &QTextDocument::contentsChanged, this, [this, text] {
                if (text->isEditable())
                    changedItem(text);
            });
            item = text;
            break;
        }
        case Overlay::Item::Svg: {
            SvgItem* shape = provider->createEditItemSvg(element, size, 0);
            shape->setDuration(shape->documentDuration());
            shape->setFlags(QGraphicsItem::ItemIsMovable | QGraphicsItem::ItemIsSelectable);
            connect(shape, &QGraphicsObject::xChanged, this, [this, shape] { changedItem(shape); });
            connect(shape, &QGraphicsObject::yChanged, this, [this, shape] { changedItem(shape); });
            item = shape;
            break;
        }
        case Overlay::Item::Video: {
            VideoItem* video = provider->createEditItemVideo(element, size, 0);
            video->setStylingObject(canvas->stylingObject());
            connect(video, &VideoItem::itemMoved, this, [this, video] { changedItem(video); });
            connect(video, &VideoItem::geometryChanged, this, [this, video] { changedItem(video); });
            item = video;
            break;
        }
        default:
            continue;
        }
        if (!element.editable)
            item->setFlag(QGraphicsItem::ItemIsMovable, false);
        items_.push_back({index, element.type, item, false});
        canvas->addItem(item);
    }
    showClocks(clip);
}

void OverlayPresetEditor::playheadMoved() {
    if (const Timeline::Clip* edited = clip())
        showClocks(edited);
}

void OverlayPresetEditor::showClocks(const Timeline::Clip* clip) {
    const QScopedValueRollback<bool> quiet(showingClocks_, true);
    for (const Loaded& loaded : items_)
        if (auto* timer = dynamic_cast<TimerItem*>(loaded.item); timer && !timer->isEditable()) {
            TitleHelper::showClock(timer, static_cast<int>(editTime(clip)));
            // Laid out now, so that the new size is told while this is no edit.
            timer->document()->size();
        }
}

void OverlayPresetEditor::unloadItems() {
    std::vector<Loaded> items;
    items.swap(items_);
    SceneHelper* canvas = sceneHelper();
    for (const Loaded& loaded : items) {
        disconnect(loaded.item, nullptr, this, nullptr);
        if (auto* text = dynamic_cast<TitleItem*>(loaded.item))
            disconnect(text->document(), nullptr, this, nullptr);
        if (canvas)
            canvas->removeItem(loaded.item);
        delete loaded.item;
    }
}

void OverlayPresetEditor::changedItem(QGraphicsObject* item) {
    if (showingClocks_)
        return;
    for (Loaded& loaded : items_)
        if (loaded.item == item)
            loaded.changed = true;
    userChanged(item);
}

std::function<void(Timeline::Clip&)> OverlayPresetEditor::storedChange(const Timeline::Clip* clip) const {
    if (!clip->overlay)
        return {};
    auto preset = std::make_shared<Overlay::Preset>(*clip->overlay);
    const TitleOverlayProvider* provider = TitleOverlayProvider::instance();
    for (const Loaded& loaded : items_) {
        if (!loaded.changed || loaded.index >= static_cast<int>(preset->items.size()))
            continue;
        Overlay::Item& element = preset->items[static_cast<std::size_t>(loaded.index)];
        if (auto* text = dynamic_cast<const TitleItem*>(loaded.item))
            provider->storeItem(text, element);
        else if (auto* shape = dynamic_cast<const SvgItem*>(loaded.item))
            provider->storeItem(shape, element);
        else if (auto* video = dynamic_cast<const VideoItem*>(loaded.item))
            provider->storeItem(video, element);
    }
    if (*preset == *clip->overlay)
        return {};
    // The clip's owner takes over the new preset with the change.
    return [preset](Timeline::Clip& wanted) { wanted.overlay = new Overlay::Preset(*preset); };
}

bool OverlayPresetEditor::gestureOngoing() const {
    for (const Loaded& loaded : items_)
        if (auto* text = dynamic_cast<const TitleItem*>(loaded.item); text && text->isEditable())
            return true;
    return false;
}
