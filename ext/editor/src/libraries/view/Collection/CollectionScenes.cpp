#include "view/Collection/CollectionScenes.h"

#include "view/Collection/CollectionView.h"

#include <interface/EditorCollection/CollectionID.h>

using namespace EditorCollection;

TransitionScene::TransitionScene(CollectionView* view, const CollectionStyle* style)
    : PubSub::Agent("TransitionScene"), PreviewedCollectionScene(view, CollectionID::TRANSITIONS, style) {}

TitleScene::TitleScene(CollectionView* view, const CollectionStyle* style, const std::string& collectionId)
    : PubSub::Agent("TitleScene"), PreviewedCollectionScene(view, collectionId, style) {}

EffectScene::EffectScene(CollectionView* view, const CollectionStyle* style, int type)
    : PubSub::Agent("EffectScene"),
      PreviewedCollectionScene(view, type == 0 ? CollectionID::EFFECTS_VIDEO : CollectionID::EFFECTS_AUDIO, style) {}

ImportScene::ImportScene(CollectionView* view, const CollectionStyle* style)
    : PubSub::Agent("ImportScene"), PreviewedCollectionScene(view, CollectionID::IMPORTS, style) {}
