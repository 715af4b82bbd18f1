#include "view/Collection/CollectionScenes.h"

#include "view/Collection/CollectionView.h"

#include <settings/MimeUtils.h>
#include <util/MimeArchive.h>

#include <interface/EditorCollection/CollectionID.h>
#include <interface/Effect/MimeType.h>
#include <interface/Types/String.h>

#include <QtCore/QFileInfo>

using namespace EditorCollection;

namespace {

QMimeData* archived(const Serialize::ISerializable& item, const Types::String& format) {
    auto* data = new QMimeData;
    MimeUtils::serializeToMimedata(data, format, item);
    return data;
}

}  // namespace

TransitionScene::TransitionScene(CollectionView* view, const CollectionStyle* style)
    : PubSub::Agent("TransitionScene"), PreviewedCollectionScene(view, CollectionID::TRANSITIONS, style) {}

TitleScene::TitleScene(CollectionView* view, const CollectionStyle* style, const std::string& collectionId)
    : PubSub::Agent("TitleScene"), PreviewedCollectionScene(view, collectionId, style) {}

EffectScene::EffectScene(CollectionView* view, const CollectionStyle* style, int type)
    : PubSub::Agent("EffectScene"),
      PreviewedCollectionScene(view, type == 0 ? CollectionID::EFFECTS_VIDEO : CollectionID::EFFECTS_AUDIO, style) {}

ImportScene::ImportScene(CollectionView* view, const CollectionStyle* style)
    : PubSub::Agent("ImportScene"), PreviewedCollectionScene(view, CollectionID::IMPORTS, style) {}

QMimeData* TransitionScene::dragData(const Transition::Object* item) const {
    return archived(*item, *Transition::Object::mimeType);
}

QMimeData* TitleScene::dragData(const Overlay::Preset* item) const {
    return archived(*item, *Overlay::Preset::mimeType);
}

QMimeData* EffectScene::dragData(const Effect::Object* item) const {
    return archived(*item, Effect::mimeTypeOf(*item));
}

QMimeData* ImportScene::dragData(const Import::Object* item) const {
    const QString location = QString::fromStdString(item->location);
    if (!QFileInfo(location).isFile())
        return nullptr;
    QMimeData* data = archived(*item, *Import::Object::mimeType);
    MimeUtils::packFiles(data, {location});
    return data;
}
