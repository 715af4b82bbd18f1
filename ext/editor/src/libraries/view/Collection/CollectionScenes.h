#pragma once

#include "view/Collection/PreviewedCollectionScene.h"

#include <interface/Effect/Object.h>
#include <interface/Import/Object.h>
#include <interface/Overlay/Preset.h>
#include <interface/Transition/Object.h>

class CollectionView;

// The collection of transitions ("Transitions").
class TransitionScene : public EditorCollection::PreviewedCollectionScene<Transition::Object> {
    Q_OBJECT
public:
    TransitionScene(CollectionView* view, const CollectionStyle* style);
};

// One collection of overlay presets: titles, callouts or stickers.
class TitleScene : public EditorCollection::PreviewedCollectionScene<Overlay::Preset> {
    Q_OBJECT
public:
    TitleScene(CollectionView* view, const CollectionStyle* style, const std::string& collectionId);
};

// The collection of video effects (type 0) or of audio effects (type 1).
class EffectScene : public EditorCollection::PreviewedCollectionScene<Effect::Object> {
    Q_OBJECT
public:
    EffectScene(CollectionView* view, const CollectionStyle* style, int type);
};

// The collection of importable media ("Imports").
class ImportScene : public EditorCollection::PreviewedCollectionScene<Import::Object> {
    Q_OBJECT
public:
    ImportScene(CollectionView* view, const CollectionStyle* style);
};
