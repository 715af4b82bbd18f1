#include "logic/Timeline/Cloner.h"

#include <interface/Serialize/Cloner.h>
#include <interface/StaticPreview/Object.h>
#include <interface/Timeline/Object.h>

#include <memory>
#include <set>

namespace Timeline {

namespace {

const Media::Video* videoOf(const Timeline::Object* timeline) {
    return timeline;
}

const Media::Audio* audioOf(const Timeline::Object* timeline) {
    return timeline;
}

}  // namespace

Cloner::Cloner(const Timeline::Object* target) : PubSub::Agent("Timeline::Loader"), target_(target) {
    timelineObserve(target);
    videoObserve(videoOf(target));
    audioObserve(audioOf(target));
}

void Cloner::cloneFrom(const Timeline::Object* source) {
    if (!timelineIsObserved(target_))
        return;
    // Deleting the copy frees only its containers: its clips and their
    // parts pass to the target's owner with the change. The owner shows
    // previews of its own making, so the copy's previews go with the copy.
    const std::unique_ptr<Timeline::Object> copy(Serialize::Cloner().clone(source));
    if (!copy)
        return;
    std::set<const StaticPreview::Object*> previews;
    for (const auto& entry : copy->clips)
        if (entry.first->preview)
            previews.insert(entry.first->preview);
    replaceBy(*copy);
    for (const StaticPreview::Object* preview : previews)
        delete preview;
}

void Cloner::takeFrom(Timeline::Object* source) {
    if (!timelineIsObserved(target_) || !source)
        return;
    replaceBy(*source);
    source->clips.clear();
    source->links.clear();
}

void Cloner::replaceBy(const Timeline::Object& source) {
    {
        auto wanted = timelineChange(target_);
        static_cast<Media::Video&>(*wanted) = static_cast<const Media::Video&>(source);
        static_cast<Media::Audio&>(*wanted) = static_cast<const Media::Audio&>(source);
        wanted->clips = source.clips;
        wanted->links = source.links;
        wanted->hiddenTracks = source.hiddenTracks;
        wanted->mutedTracks = source.mutedTracks;
        // Empty in a copy or a read timeline; the owner keeps the target's own.
        wanted->composition = source.composition;
        wanted->selection = source.selection;
    }
    // The owner of the timeline's video and audio, when there is one,
    // takes the format as well.
    if (audioIsObserved(audioOf(target_)))
        *Media::View<Media::Audio>::change(audioOf(target_)) = static_cast<const Media::Audio&>(source);
    if (videoIsObserved(videoOf(target_)))
        *Media::View<Media::Video>::change(videoOf(target_)) = static_cast<const Media::Video&>(source);
}

}  // namespace Timeline
