#include "logic/Timeline/ClipEngine.h"

#include "logic/Timeline/CpstEngine.h"
#include "logic/Timeline/PreviewLinks.h"
#include "logic/Timeline/RangeDesc.h"
#include "logic/Timeline/SourceProvider.h"

#include <interface/Animation/Item.h>
#include <interface/BeatDetection/Object.h>
#include <interface/Effect/Object.h>
#include <interface/Media/File.h>
#include <interface/Overlay/Preset.h>
#include <interface/Serialize/Trash.h>
#include <interface/Serialize/XmlText.h>
#include <interface/Stabilization/Object.h>
#include <interface/StaticPreview/Object.h>
#include <interface/Transformation/Object.h>
#include <interface/Transition/Object.h>

#include <QtCore/QFileInfo>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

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

// The kind of effect that suits a clip of the type; -1: none does.
int effectKindOf(Timeline::Clip::ClipType type) {
    switch (type) {
    case Timeline::Clip::Video:
        return 0;
    case Timeline::Clip::Audio:
        return 1;
    default:
        return -1;
    }
}

// A clip without a name is called after its file.
QString defaultNameOf(const Timeline::Clip& clip) {
    if (clip.file && clip.file->path && !clip.file->path->isEmpty())
        return QFileInfo(*clip.file->path).fileName();
    return QStringLiteral("Default name");
}

void setText(Types::String& holder, const Types::String*& text) {
    if (!text)
        return;
    holder = *text;
    text = &holder;
}

}  // namespace

Controller::ClipEngine::ClipEngine(Controller& controller, const Timeline::Object* timeline)
    // Acts for the controller, whose name it shares.
    : PubSub::Agent(static_cast<const PubSub::Agent&>(controller)),
      controller_(controller),
      timeline_(timeline) {
    controller_.previewLinks->enlist(&range_, this);
}

Controller::ClipEngine::~ClipEngine() {
    controller_.previewLinks->withdraw(&range_);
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
    clip_ = nullptr;
}

void Controller::ClipEngine::initClip(const Timeline::Clip* clip, const Timeline::Object& timings) {
    // The engine owns the clip from here on; the clip was handed over.
    clip_ = const_cast<Timeline::Clip*>(clip);
    const Timeline::ClipTiming& timing = timings.clips.at(clip_);
    Serialize::Trash trash;
    fixHolders(clip_, trash);
    if (clip_->stabilization)
        fixHolders(const_cast<Stabilization::Object*>(clip_->stabilization));
    clip_->timeline = timeline_;
    clip_->previewRange = &range_;
    if (!clip_->name) {
        name_ = defaultNameOf(*clip_);
        clip_->name = &name_;
    }
    fitPictureInPicture(clip_, timing.track, trash);
    fixupEffects(clip_, trash);
    trash.clear();
    // The range goes in where a build puts it, unless a transition reaches it.
    const RangeDesc place = placementOf(timings, clip_, timing);
    range_.from = place.from;
    range_.to = place.to;
    range_.level = place.level;
    range_.zValue = place.zValue;
    range_.enabled = isEnabledInComposition(clip_, &timings);
    controller_.Message::View<Timeline::Clip>::doAdd(clip_, true);
    const CpstEngine* engine = controller_.cpstEngineOf(timeline_);
    controller_.sources().provideSource(clip_, timing, engine ? engine->composition() : nullptr);
}

void Controller::ClipEngine::changeRequested(Timeline::Clip* current, Timeline::Clip* wanted) {
    // Declared first, freed last: the stabilization paths that the state
    // before the change shows, then what the change replaced.
    std::unique_ptr<Paths> retiredPaths;
    Serialize::Trash dropped;
    CpstEngine* engine = controller_.cpstEngineOf(timeline_);
    // Ranges of the composition play copies of the clip's source until its
    // next rebuild, so what they may point at lives until then.
    Serialize::Trash& replaced = engine ? engine->retired() : dropped;
    const bool effects = current->effects != wanted->effects;
    // Effects the change brought that the clip refuses never reached a source.
    // One the clip held that a newer one of its kind displaces is what the
    // change replaced, and goes below.
    if (effects) {
        fixupEffects(wanted, dropped);
        for (const Effect::Object* effect : current->effects)
            dropped.release(effect);
    }
    forEachPart(*current, [&](const Serialize::ISerializable* part) {
        if (part && !holds(*wanted, part))
            replaced.push(part);
    });
    // A transition where there was none needs no whole rebuild: none goes
    // back to the pool, and the clip's part gets the new one.
    const bool transitionAdded = !current->transition && wanted->transition;
    const bool content = effects || (current->transition != wanted->transition && !transitionAdded) ||
                         current->overlay != wanted->overlay || current->volumeEnvelope != wanted->volumeEnvelope ||
                         current->cropEnvelope != wanted->cropEnvelope ||
                         current->moveEnvelope != wanted->moveEnvelope || current->volume != wanted->volume ||
                         current->volumeNormalize != wanted->volumeNormalize;
    const bool state = current->enabled != wanted->enabled || current->broken != wanted->broken;
    if (engine && current->transition && current->transition != wanted->transition)
        engine->releaseTransition(current->transition);
    if (wanted->stabilization != current->stabilization) {
        retiredPaths = std::move(paths_);
        if (wanted->stabilization)
            fixHolders(const_cast<Stabilization::Object*>(wanted->stabilization));
    }
    const Media::File* file = current->file;
    wanted->previewRange = &range_;
    // No range plays a preview: the one replaced goes once the change is out.
    fixHolders(wanted, dropped);
    controller_.Message::View<Timeline::Clip>::changeRequested(current, wanted);
    if (current->file != file)
        controller_.moveFileUse(current, file, current->file);
    if (content)
        controller_.sources().updateSourceContent(current);
    if (content || state)
        controller_.invalidateComposition(timeline_);
    else if (transitionAdded && engine)
        engine->touch(current);
}

void Controller::ClipEngine::previewLinked(const StaticPreview::Object* preview) {
    if (!clip_)
        return;
    Timeline::Clip next(*clip_);
    next.preview = preview;
    changeRequested(clip_, &next);
}

void Controller::ClipEngine::fixHolders(Timeline::Clip* clip, Serialize::Trash& trash) {
    if (clip->name && clip->name != &name_) {
        name_ = Serialize::XmlText::withoutInvalidChars(*clip->name);
        clip->name = &name_;
    }
    if (clip->preview != preview_.get()) {
        std::unique_ptr<const StaticPreview::Object> copy(clip->preview ? clip->preview->clone() : nullptr);
        // The state before a change may still show the previous copy.
        if (preview_)
            trash.push(preview_.release());
        preview_ = std::move(copy);
        clip->preview = preview_.get();
    }
}

void Controller::ClipEngine::fixHolders(Stabilization::Object* stabilization) {
    paths_ = std::make_unique<Paths>();
    setText(paths_->original, stabilization->pathOriginal);
    setText(paths_->stabilized, stabilization->pathStabilized);
}

void Controller::ClipEngine::fixupEffects(Timeline::Clip* clip, Serialize::Trash& trash) {
    if (clip->effects.empty())
        return;
    filterEffects(clip->effects, clip->type, trash);
    // One effect has no duplicate and is in order.
    if (clip->effects.size() < 2)
        return;
    removeDuplicates(clip->effects, trash);
    sort(clip->effects);
}

void Controller::ClipEngine::filterEffects(Effects& effects, Timeline::Clip::ClipType type, Serialize::Trash& trash) {
    const int kind = effectKindOf(type);
    Effects kept;
    for (const Effect::Object* effect : effects) {
        if (effect && effect->type() == kind)
            kept.push_back(effect);
        else if (effect)
            trash.push(effect);
    }
    effects = std::move(kept);
}

void Controller::ClipEngine::removeDuplicates(Effects& effects, Serialize::Trash& trash) {
    std::set<std::string> seen;
    std::set<const Effect::Object*> kept;
    std::vector<const Effect::Object*> dropped;
    Effects result;
    for (auto it = effects.rbegin(); it != effects.rend(); ++it) {
        const Effect::Object* effect = *it;
        if (effect && seen.insert(effect->uniqueId).second) {
            result.push_front(effect);
            kept.insert(effect);
        } else if (effect) {
            dropped.push_back(effect);
        }
    }
    // An object listed twice stays when one of its entries does.
    for (const Effect::Object* effect : dropped)
        if (!kept.count(effect))
            trash.push(effect);
    effects = std::move(result);
}

void Controller::ClipEngine::fitPictureInPicture(Timeline::Clip* clip, TrackTypes::TrackType track,
                                                 Serialize::Trash& trash) {
    // Off the overlay video track there is nothing to do for no effects.
    if (clip->effects.empty() && track != TrackTypes::OverlayVideo)
        return;
    // The catalogue looks into every entry.
    clip->effects.erase(std::remove(clip->effects.begin(), clip->effects.end(), nullptr), clip->effects.end());
    Effect::EffectHelper& helper = controller_.effectHelper;
    if (track != TrackTypes::OverlayVideo) {
        for (const Effect::Object* effect : helper.removeAllPiPEffects(clip->effects))
            trash.push(effect);
        return;
    }
    Effects probe = clip->effects;
    if (clip->type == Timeline::Clip::Video && helper.removeAllPiPEffects(probe).empty())
        helper.addDefaultPiPEffect(clip->effects);
}

}  // namespace Timeline
