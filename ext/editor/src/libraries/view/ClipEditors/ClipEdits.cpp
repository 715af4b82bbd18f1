#include "view/ClipEditors/ClipEdits.h"

#include <interface/Effect/Object.h>
#include <interface/Timeline/Clip.h>

#include <algorithm>
#include <vector>

ClipEdits::ClipEdits(std::string agent) : PubSub::Agent(std::move(agent)) {}

void ClipEdits::editClip(const Timeline::Clip* clip, const std::function<void(Timeline::Clip&)>& edit) {
    if (!clip)
        return;
    const bool followed = clipIsObserved(clip);
    if (!followed)
        clipObserve(clip);
    {
        auto chain = Message::View<Timeline::Clip>::change(clip);
        edit(*chain);
    }
    if (!followed && clipIsObserved(clip))
        clipForget(clip);
}

void ClipEdits::editTimeline(const Timeline::Object* timeline, const std::function<void(Timeline::Object&)>& edit) {
    if (!timeline)
        return;
    const bool followed = timelineIsObserved(timeline);
    if (!followed)
        timelineObserve(timeline);
    {
        auto chain = timelineChange(timeline);
        edit(*chain);
    }
    if (!followed && timelineIsObserved(timeline))
        timelineForget(timeline);
}

const Effect::Object* ClipEdits::findEffect(const Timeline::Clip* clip, const Match& match) {
    if (!clip)
        return nullptr;
    const auto found = std::find_if(clip->effects.begin(), clip->effects.end(),
                                    [&](const Effect::Object* effect) { return effect && match(*effect); });
    return found == clip->effects.end() ? nullptr : *found;
}

void ClipEdits::replaceEffects(const std::set<const Timeline::Clip*>& clips, const Match& match, const Make& make) {
    for (const Timeline::Clip* clip : clips) {
        const Effect::Object* added = make();
        if (!added && !findEffect(clip, match))
            continue;
        editClip(clip, [&](Timeline::Clip& wanted) {
            std::vector<const Effect::Object*> old;
            for (const Effect::Object* effect : wanted.effects)
                if (effect && match(*effect))
                    old.push_back(effect);
            for (const Effect::Object* effect : old)
                wanted.removeEffect(effect);
            if (added)
                wanted.effects.push_back(added);
        });
    }
}

void ClipEdits::removeEffects(const std::set<const Timeline::Clip*>& clips, const Match& match) {
    replaceEffects(clips, match, [] { return nullptr; });
}
