#pragma once

#include "view/Collection/TCollectionScene.h"

#include <interface/Preview/View.h>

#include <string>

namespace EditorCollection {

// A collection scene that follows at most one preview object of its items:
// the last one handed in.
template <class T>
class PreviewedCollectionScene : public TCollectionScene<T>, public Preview::View<T> {
public:
    PreviewedCollectionScene(QGraphicsView* view, const std::string& collectionId, const CollectionStyle* style)
        : PubSub::Agent("CollectionScene"), TCollectionScene<T>(view, collectionId, style, view) {}

    void setPreview(const Preview::Object<T>* preview) {
        if (preview_ && this->previewIsObserved(preview_))
            this->previewForget(preview_);
        preview_ = preview;
        if (preview_)
            this->previewObserve(preview_);
    }
    const Preview::Object<T>* preview() const { return preview_; }

private:
    const Preview::Object<T>* preview_ = nullptr;
};

}  // namespace EditorCollection
