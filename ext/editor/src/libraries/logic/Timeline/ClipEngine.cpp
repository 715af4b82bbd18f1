#include "logic/Timeline/ClipEngine.h"

#include "logic/Timeline/CpstEngine.h"
#include "logic/Timeline/SourceProvider.h"

#include <interface/Animation/Item.h>
#include <interface/BeatDetection/Object.h>
#include <interface/Effect/Object.h>
#include <interface/Overlay/Preset.h>
#include <interface/Serialize/Trash.h>
#include <interface/Serialize/XmlText.h>
#include <interface/Stabilization/Object.h>
#include <interface/Transformation/Object.h>
#include <interface/Transition/Object.h>

#include <algorithm>

namespace Timeline {

namespace {

// The parts of a clip that its engine owns, one at a time.
template <class Visit>
void forEachPart(const Timeline::Clip& clip, Visit visit) {
    visit(clip.transition);
    visit(clip.overlay);
    visit(clip.volumeEnvelope);
    visit(clip.cropEnvelope);
    visit(clip.moveEnvelope);
    visit(clip.rhythm);
    visit(clip.stabilization);
    for (const Effect::Object* effect : clip.effects)
        visit(effect);
}

bool holds(const Timeline::Clip& clip, const Serialize::ISerializable* part) {
    bool found = false;
    forEachPart(clip, [&](const Serialize::ISerializable* own) { found = found || own == part; });
    return found;
}

}  // namespace

Controller::ClipEngine::ClipEngine(Controller& controller, const Timeline::Object* timeline)
    : controller_(controller), timeline_(timeline) {}

Controller::ClipEngine::~ClipEngine() {
    if (!clip_)
        return;
    controller_.sources().cleanupSource(clip_);
    controller_.Message::View<Timeline::Clip>::doRemove(clip_);
    Serialize::Trash parts;
    forEachPart(*clip_, [&](const Serialize::ISerializable* part) {
        if (part)
            parts.push(part);
    });
    delete clip_;
}

void Controller::ClipEngine::initClip(const Timeline::Clip* clip, const Timeline::ClipTiming& timing) {
    // The engine owns the clip from here on; the clip was handed over.
    clip_ = const_cast<Timeline::Clip*>(clip);
    clip_->timeline = timeline_;
    clip_->previewRange = &range_;
    holdName(clip_);
    controller_.Message::View<Timeline::Clip>::doAdd(clip_, true);
    const CpstEngine* engine = controller_.cpstEngineOf(timeline_);
    controller_.sources().provideSource(clip_, timing, engine ? engine->composition() : nullptr);
}

void Controller::ClipEngine::changeRequested(Timeline::Clip* current, Timeline::Clip* wanted) {
    Serialize::Trash replaced;
    forEachPart(*current, [&](const Serialize::ISerializable* part) {
        if (part && !holds(*wanted, part))
            replaced.push(part);
    });
    const bool content = current->transition != wanted->transition || current->overlay != wanted->overlay ||
                         current->volumeEnvelope != wanted->volumeEnvelope ||
                         current->cropEnvelope != wanted->cropEnvelope ||
                         current->moveEnvelope != wanted->moveEnvelope || current->effects != wanted->effects ||
                         current->volume != wanted->volume || current->volumeNormalize != wanted->volumeNormalize;
    const bool state = current->enabled != wanted->enabled || current->broken != wanted->broken;
    CpstEngine* engine = controller_.cpstEngineOf(timeline_);
    if (engine && current->transition && current->transition != wanted->transition)
        engine->releaseTransition(current->transition);
    const Media::File* file = current->file;
    wanted->previewRange = &range_;
    holdName(wanted);
    controller_.Message::View<Timeline::Clip>::changeRequested(current, wanted);
    if (current->file != file)
        controller_.moveFileUse(file, current->file);
    if (content)
        controller_.sources().updateSourceContent(current);
    if (content || state)
        controller_.invalidateComposition(timeline_);
}

void Controller::ClipEngine::holdName(Timeline::Clip* clip) {
    if (!clip->name || clip->name == &name_)
        return;
    name_ = Serialize::XmlText::withoutInvalidChars(*clip->name);
    clip->name = &name_;
}

}  // namespace Timeline
