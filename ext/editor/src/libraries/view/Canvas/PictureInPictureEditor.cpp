#include "PictureInPictureEditor.h"

#include <interface/Effect/Id.h>
#include <interface/Effect/PictureInPicture.h>
#include <interface/Timeline/Clip.h>
#include <interface/Types/Image.h>
#include <interface/Types/Transform.h>
#include <util/Scheduler.h>

#include <glog/logging.h>

#include <QtGui/QPixmap>
#include <QtGui/QTransform>

#include <exception>
#include <set>
#include <string>

namespace {

// Both transformation stages of the range stay in the picture.
constexpr int kTransformationLevel = 3;

const Effect::PictureInPicture* placementEffect(const Timeline::Clip* clip) {
    for (const Effect::Object* effect : clip->effects)
        if (effect->id == Effect::Id::PictureInPicture)
            return dynamic_cast<const Effect::PictureInPicture*>(effect);
    return nullptr;
}

// The picture-in-picture effects of the clip, which the picture leaves out:
// the editor draws the placement itself.
std::set<std::string> placementEffects(const Timeline::Clip* clip) {
    std::set<std::string> ids;
    for (const Effect::Object* effect : clip->effects)
        if (effect->id == Effect::Id::PictureInPicture || effect->id == Effect::Id::SideBySide ||
            effect->id == Effect::Id::Cutaway)
            ids.insert(effect->uniqueId);
    return ids;
}

}  // namespace

struct PictureInPictureEditor::Impl {
    explicit Impl(PictureInPictureEditor* owner) : pixmapScheduler(owner, &PictureInPictureEditor::updatePixmap, 100) {}

    Korvel::Util::Scheduler<PictureInPictureEditor> pixmapScheduler;
};

PictureInPictureEditor::PictureInPictureEditor(QObject* parent)
    : PubSub::Agent("PictureInPictureEditor"), PiPEditor(parent), impl_(std::make_unique<Impl>(this)) {}

PictureInPictureEditor::~PictureInPictureEditor() = default;

bool PictureInPictureEditor::accepts(const Timeline::Clip* clip) const {
    return clip && clip->type == Timeline::Clip::Video && placementEffect(clip);
}

void PictureInPictureEditor::loadItems(const Timeline::Clip* clip) {
    PiPEditor::loadItems(clip);
    impl_->pixmapScheduler.schedule();
}

void PictureInPictureEditor::playheadMoved() {
    PiPEditor::playheadMoved();
    impl_->pixmapScheduler.schedule();
}

void PictureInPictureEditor::updatePixmap() {
    const Timeline::Clip* edited = clip();
    if (!edited || !edited->previewRange)
        return;
    try {
        const auto picture = requestSnapshot(edited->previewRange, editTime(edited), true, placementEffects(edited), {},
                                             Composition::RangeSnapshotRequest::TransformationLevel(kTransformationLevel));
        if (picture && !picture->isNull())
            setPicture(QPixmap::fromImage(*picture));
    } catch (const std::exception& error) {
        LOG(WARNING) << "No picture of the picture-in-picture clip: " << error.what();
    }
}

QTransform PictureInPictureEditor::placementOf(const Timeline::Clip* clip) const {
    const Effect::PictureInPicture* effect = placementEffect(clip);
    return effect ? effect->transform.toQTransform() : QTransform();
}

std::function<void(Timeline::Clip&)> PictureInPictureEditor::placementChange(const Timeline::Clip* clip,
                                                                             const QTransform& placement) const {
    const Effect::PictureInPicture* old = placementEffect(clip);
    if (!old)
        return {};
    const Types::Transform stored = Types::Transform::fromQTransform(placement);
    return [old, stored](Timeline::Clip& wanted) {
        // The clip's owner takes over the new effect and deletes the old one.
        auto* effect = new Effect::PictureInPicture(*old);
        effect->transform = stored;
        wanted.removeEffect(old);
        wanted.effects.push_back(effect);
    };
}
