#pragma once

#include "view/Collection/PreviewedCollectionScene.h"

#include <interface/Effect/Object.h>
#include <interface/Import/Object.h>
#include <interface/Overlay/Preset.h>
#include <interface/Transition/Object.h>

class CollectionView;

// Each scene drags its items as XML archives under their kind's format,
// the one the timeline's drop reads.

// The collection of transitions ("Transitions").
class TransitionScene : public EditorCollection::PreviewedCollectionScene<Transition::Object> {
    Q_OBJECT
public:
    TransitionScene(CollectionView* view, const CollectionStyle* style);

protected:
    QMimeData* dragData(const Transition::Object* item) const override;
};

// One collection of overlay presets: titles, callouts or stickers.
class TitleScene : public EditorCollection::PreviewedCollectionScene<Overlay::Preset> {
    Q_OBJECT
public:
    TitleScene(CollectionView* view, const CollectionStyle* style, const std::string& collectionId);

protected:
    QMimeData* dragData(const Overlay::Preset* item) const override;
};

// The collection of video effects (type 0) or of audio effects (type 1).
class EffectScene : public EditorCollection::PreviewedCollectionScene<Effect::Object> {
    Q_OBJECT
public:
    EffectScene(CollectionView* view, const CollectionStyle* style, int type);

protected:
    QMimeData* dragData(const Effect::Object* item) const override;
};

// The collection of importable media ("Imports"). A medium drags as its
// item and as its file; one not on disk yet does not drag.
class ImportScene : public EditorCollection::PreviewedCollectionScene<Import::Object> {
    Q_OBJECT
public:
    ImportScene(CollectionView* view, const CollectionStyle* style);

protected:
    QMimeData* dragData(const Import::Object* item) const override;
};
