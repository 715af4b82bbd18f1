#pragma once

#include "view/Collection/TCollectionScene.h"

#include <interface/Preview/View.h>

#include <algorithm>
#include <string>

namespace EditorCollection {

// A collection scene that follows at most one preview object of its items,
// the last one handed in: a click on an item that can be previewed (status
// bit 1) points the preview at that item, and an item leaving the
// collection stops being previewed.
template <class T>
class PreviewedCollectionScene : public TCollectionScene<T>, public Preview::View<T> {
public:
    PreviewedCollectionScene(QGraphicsView* view, const std::string& collectionId, const CollectionStyle* style)
        : PubSub::Agent("CollectionScene"), TCollectionScene<T>(view, collectionId, style, view) {}

    void setPreview(const Preview::Object<T>* preview) {
        if (followed())
            this->previewForget(preview_);
        preview_ = preview;
        if (preview_)
            this->previewObserve(preview_);
    }
    const Preview::Object<T>* preview() const { return preview_; }

protected:
    void itemClicked(const T* item) override {
        if (followed() && (this->container()->item2status.at(item) & 1))
            Previews::change(preview_)->target = item;
    }

    // Runs before the collection's owner frees the items.
    void itemsRemoved(const typename TCollectionScene<T>::Items& items) override {
        TCollectionScene<T>::itemsRemoved(items);
        if (followed() && std::find(items.begin(), items.end(), preview_->target) != items.end())
            Previews::change(preview_)->target = nullptr;
    }

private:
    using Previews = Message::View<Preview::Object<T>>;

    // Whether the handed preview is still alive: its provider may have gone.
    bool followed() const { return preview_ && this->previewIsObserved(preview_); }

    const Preview::Object<T>* preview_ = nullptr;
};

}  // namespace EditorCollection
