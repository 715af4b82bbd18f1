#include "logic/Timeline/SourceProvider.h"

#include <logic/Resource/Audio.h>
#include <logic/Resource/Controller.h>
#include <logic/Resource/Video.h>

#include <interface/Composition/Object.h>
#include <interface/Composition/Range.h>
#include <interface/Connection/View.h>
#include <interface/Media/File.h>
#include <interface/Media/FileTrackAudio.h>
#include <interface/Media/FileTrackVideo.h>
#include <interface/Timeline/Clip.h>
#include <interface/Timeline/ClipTiming.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

namespace Timeline {

namespace {

template <class T>
class Linker : public Connection::View<Composition::Range, T> {
public:
    Linker() : PubSub::Agent("Timeline::SourceProvider") {}
    using Connection::View<Composition::Range, T>::change;
};

// Whether two timings differ in what a source plays: not in the place.
bool playsAlike(const Timeline::ClipTiming& a, const Timeline::ClipTiming& b) {
    return a.track == b.track && a.trackLevel == b.trackLevel && a.sourceDuration == b.sourceDuration &&
           a.sourcePosition == b.sourcePosition && a.duration == b.duration && a.transitionHalf == b.transitionHalf &&
           a.fadeInDuraion == b.fadeInDuraion && a.fadeOutDuraion == b.fadeOutDuraion && a.reversed == b.reversed;
}

template <class Source>
void mapTiming(const Timeline::Clip* clip, const Timeline::ClipTiming& timing, Source& source) {
    if (!clip->file || !clip->file->composition || !clip->file->composition->range)
        return;
    const long long base = clip->file->composition->range->from;
    long long pos = timing.sourcePosition;
    long long len = timing.duration;
    if (!clip->unlimitedDuration && clip->sourceDuration != 0) {
        const double speed = double(timing.sourceDuration) / double(clip->sourceDuration);
        if (speed > 0) {
            pos = static_cast<long long>(std::trunc(double(pos) / speed + 0.5));
            len = static_cast<long long>(std::trunc(double(len) / speed + 0.5));
        }
    }
    source.fadeIn = timing.fadeInDuraion;
    source.fadeOut = timing.fadeOutDuraion;
    source.from = base + pos;
    source.to = base + pos + len;
    source.reversed = timing.reversed;
    source.sourceDuration = clip->sourceDuration;
}

// The stream of the file that the clip plays: its media track, or the
// file composition's output when the track is beyond the file's.
template <class T, class Tracks>
const T* streamOf(const Timeline::Clip* clip, const Tracks& tracks, const T* output) {
    if (clip->mediaTrack >= 0 && static_cast<std::size_t>(clip->mediaTrack) < tracks.size())
        return tracks[clip->mediaTrack];
    return output;
}

template <class Map, class Key>
const typename Map::mapped_type* find(const Map& map, const Key& key) {
    const auto found = map.find(key);
    return found == map.end() ? nullptr : &found->second;
}

// Unlinks the source from the range where it is linked.
template <class View, class Source>
void unlink(View& view, const Composition::Range* range, const Source* source) {
    if (source && view.connection(range).count(source))
        view.removeConnection(range, source);
}

// Unlinks in one request the sources of one kind from the ranges of the
// clips where they are linked.
template <class View, class Sources>
void unlinkAll(View& view, const std::vector<const Timeline::Clip*>& clips,
               const std::map<const Timeline::Clip*, const Composition::Range*>& ranges, const Sources& sources) {
    std::vector<std::pair<const Composition::Range*, const typename Sources::mapped_type*>> linked;
    for (const Timeline::Clip* clip : clips) {
        const auto* range = find(ranges, clip);
        const auto* source = find(sources, clip);
        if (range && source && view.connection(*range).count(source))
            linked.emplace_back(*range, source);
    }
    if (linked.empty())
        return;
    auto chain = view.change();
    for (const auto& [range, source] : linked)
        chain->src2tgt[range].erase(source);
}

// Links the sources of one kind of the pending clips to their ranges again,
// those that play something. A standing link goes in one request and comes
// again in the next, so that the composition sees it go and come; a request
// that would change nothing is not sent.
template <class View, class Sources, class Plays>
void relinkAll(View& view, const std::vector<std::pair<const Timeline::Clip*, const Composition::Range*>>& pending,
               const Sources& sources, Plays plays) {
    struct Link {
        const Composition::Range* range;
        const typename Sources::mapped_type* source;
        bool stands;
        bool plays;
    };
    std::vector<Link> links;
    bool standing = false;
    bool playing = false;
    for (const auto& [clip, range] : pending) {
        const auto* source = find(sources, clip);
        if (!source)
            continue;
        const Link link{range, source, view.connection(range).count(source) != 0, plays(*source)};
        if (link.stands || link.plays)
            links.push_back(link);
        standing = standing || link.stands;
        playing = playing || link.plays;
    }
    if (standing) {
        auto chain = view.change();
        for (const Link& link : links)
            if (link.stands)
                chain->src2tgt[link.range].erase(link.source);
    }
    if (playing) {
        // In the link object's order.
        std::sort(links.begin(), links.end(), [](const Link& a, const Link& b) {
            return std::less<const Composition::Range*>()(a.range, b.range);
        });
        auto chain = view.change();
        for (const Link& link : links)
            if (link.plays)
                chain->src2tgt[link.range].insert(link.source);
    }
}

}  // namespace

class SourceProvider::Links {
public:
    Linker<VideoSource> video;
    Linker<AudioSource> audio;
    Linker<Media::OverlaySource> overlay;
};

SourceProvider::SourceProvider() : PubSub::Agent("Timeline::SourceProvider"), links_(std::make_unique<Links>()) {}

SourceProvider::~SourceProvider() {
    std::vector<const Composition::Object*> compositions;
    for (const auto& entry : generated_)
        compositions.push_back(entry.first);
    for (const Composition::Object* composition : compositions)
        forgetComposition(composition);
}

void SourceProvider::provideSource(const Timeline::Clip* clip, const Timeline::ClipTiming& timing,
                                   const Composition::Object* composition) {
    const Media::File* file = clip->file;
    const bool opened = file && file->composition;
    if (clip->type == Clip::Video) {
        videoSources_[clip].source =
            opened ? streamOf<Media::Video>(clip, file->videoTracks, file->composition->video) : nullptr;
    } else if (clip->type == Clip::Audio) {
        audioSources_[clip].source =
            opened ? streamOf<Media::Audio>(clip, file->audioTracks, file->composition->audio) : nullptr;
    } else if (clip->type == Clip::Overlay) {
        overlaySources_[clip];
    }
    if (!clipRanges_.count(clip) && clip->previewRange) {
        clipRanges_[clip] = clip->previewRange;
        auto* range = const_cast<Composition::Range*>(clip->previewRange);
        range->parent = composition;
        doAdd(range, true);
    }
    appliedTimings_.erase(clip);
    updateSourceTiming(clip, timing);
    updateSourceContent(clip);
}

void SourceProvider::updateSourceTiming(const Timeline::Clip* clip, const Timeline::ClipTiming& timing) {
    const auto applied = appliedTimings_.find(clip);
    if (applied != appliedTimings_.end() && playsAlike(applied->second, timing))
        return;
    appliedTimings_[clip] = timing;
    if (auto video = videoSources_.find(clip); video != videoSources_.end()) {
        mapSourceTiming(clip, timing, video->second);
    } else if (auto audio = audioSources_.find(clip); audio != audioSources_.end()) {
        mapSourceTiming(clip, timing, audio->second);
    } else if (auto overlay = overlaySources_.find(clip); overlay != overlaySources_.end()) {
        overlay->second.sourcePosition = timing.sourcePosition;
        overlay->second.sourceDuration = timing.sourceDuration;
    } else {
        return;
    }
    pendingClips_.insert(clip);
}

void SourceProvider::updateSourceContent(const Timeline::Clip* clip) {
    if (auto video = videoSources_.find(clip); video != videoSources_.end()) {
        VideoSource& source = video->second;
        if (source.effects != clip->effects)
            source.effects = clip->effects;
        source.volumeEnvelope = clip->volumeEnvelope;
        source.cropEnvelope = clip->cropEnvelope;
        source.moveEnvelope = clip->moveEnvelope;
    } else if (auto audio = audioSources_.find(clip); audio != audioSources_.end()) {
        AudioSource& source = audio->second;
        if (source.effects != clip->effects)
            source.effects = clip->effects;
        source.volumeEnvelope = clip->volumeEnvelope;
        source.volume = clip->volume;
        source.volumeNormalize = clip->volumeNormalize;
    } else if (auto overlay = overlaySources_.find(clip); overlay != overlaySources_.end()) {
        overlay->second.overlay = clip->overlay;
        overlay->second.moveEnvelope = clip->moveEnvelope;
    } else {
        return;
    }
    pendingClips_.insert(clip);
}

void SourceProvider::cleanupSource(const Timeline::Clip* clip) {
    const auto range = clipRanges_.find(clip);
    if (range != clipRanges_.end()) {
        unlink(links_->video, range->second, find(videoSources_, clip));
        unlink(links_->audio, range->second, find(audioSources_, clip));
        unlink(links_->overlay, range->second, find(overlaySources_, clip));
        if (rangeIsOwned(range->second))
            doRemove(range->second);
        clipRanges_.erase(range);
    }
    videoSources_.erase(clip);
    audioSources_.erase(clip);
    overlaySources_.erase(clip);
    pendingClips_.erase(clip);
    appliedTimings_.erase(clip);
}

void SourceProvider::unlinkSources(const std::vector<const Timeline::Clip*>& clips) {
    unlinkAll(links_->video, clips, clipRanges_, videoSources_);
    unlinkAll(links_->audio, clips, clipRanges_, audioSources_);
    unlinkAll(links_->overlay, clips, clipRanges_, overlaySources_);
}

void SourceProvider::reconnectPendingClips() {
    if (pendingClips_.empty())
        return;
    std::vector<std::pair<const Timeline::Clip*, const Composition::Range*>> pending;
    pending.reserve(pendingClips_.size());
    for (const Timeline::Clip* clip : pendingClips_)
        if (const auto range = clipRanges_.find(clip); range != clipRanges_.end())
            pending.emplace_back(clip, range->second);
    relinkAll(links_->video, pending, videoSources_, [](const VideoSource& source) { return source.source != nullptr; });
    relinkAll(links_->audio, pending, audioSources_, [](const AudioSource& source) { return source.source != nullptr; });
    relinkAll(links_->overlay, pending, overlaySources_, [](const Media::OverlaySource&) { return true; });
    pendingClips_.clear();
}

void SourceProvider::updateRangeTiming(const Timeline::Clip* clip, const RangeDesc& desc, bool enabled) {
    const auto range = clipRanges_.find(clip);
    if (range == clipRanges_.end())
        return;
    const Composition::Range* r = range->second;
    if (r->from == desc.from && r->to == desc.to && r->level == desc.level && r->zValue == desc.zValue &&
        r->enabled == enabled)
        return;
    auto chain = change(r);
    chain->from = desc.from;
    chain->to = desc.to;
    chain->level = desc.level;
    chain->zValue = desc.zValue;
    chain->enabled = enabled;
}

void SourceProvider::updateRangeTiming(const Composition::Range* range, const RangeDesc& desc) {
    if (range->from == desc.from && range->to == desc.to && range->level == desc.level &&
        range->zValue == desc.zValue)
        return;
    auto chain = change(range);
    chain->from = desc.from;
    chain->to = desc.to;
    chain->level = desc.level;
    chain->zValue = desc.zValue;
}

void SourceProvider::mapSourceTiming(const Timeline::Clip* clip, const Timeline::ClipTiming& timing,
                                     VideoSource& source) {
    mapTiming(clip, timing, source);
}

void SourceProvider::mapSourceTiming(const Timeline::Clip* clip, const Timeline::ClipTiming& timing,
                                     AudioSource& source) {
    mapTiming(clip, timing, source);
}

const Composition::Range* SourceProvider::acquireRange(const Composition::Object* composition, const RangeDesc& desc) {
    std::vector<Composition::Range*>& free = freeRanges_[composition];
    if (free.empty()) {
        auto range = std::make_unique<Composition::Range>();
        range->parent = composition;
        doAdd(range.get(), true);
        free.push_back(range.get());
        generated_[composition].push_back(std::move(range));
    }
    Composition::Range* range = free.back();
    free.pop_back();
    updateRangeTiming(range, desc);
    usedRanges_.insert(range);
    return range;
}

template <class Source>
const Composition::Range* SourceProvider::acquireSourceRange(const Composition::Object* composition,
                                                             const RangeDesc& desc, const Source& source,
                                                             std::map<const Composition::Range*, Source>& copies) {
    const Composition::Range* range = acquireRange(composition, desc);
    const Source& copy = copies[range] = source;
    constexpr bool video = std::is_same_v<Source, VideoSource>;
    if (batching_)
        (video ? pendingVideo_ : pendingAudio_).added.emplace_back(range, &copy);
    else if constexpr (video)
        links_->video.addConnection(range, &copy);
    else
        links_->audio.addConnection(range, &copy);
    return range;
}

const Composition::Range* SourceProvider::acquireMediaRange(const Composition::Object* composition,
                                                            const RangeDesc& desc, const VideoSource& source) {
    return acquireSourceRange(composition, desc, source, generatedVideoSources_);
}

const Composition::Range* SourceProvider::acquireMediaRange(const Composition::Object* composition,
                                                            const RangeDesc& desc, const AudioSource& source) {
    return acquireSourceRange(composition, desc, source, generatedAudioSources_);
}

const Composition::Range* SourceProvider::acquireEmptyMediaRange(const Composition::Object* composition,
                                                                 const RangeDesc& desc, const Media::Video* format) {
    std::unique_ptr<const Resource::Video> resource(Resource::Controller::acquireVideo(Resource::EMPTY_STREAM, format));
    VideoSource source;
    source.source = resource ? resource->video : nullptr;
    source.to = desc.to - desc.from;
    const Composition::Range* range = acquireMediaRange(composition, desc, source);
    emptyVideoResources_[range] = std::move(resource);
    return range;
}

const Composition::Range* SourceProvider::acquireEmptyMediaRange(const Composition::Object* composition,
                                                                 const RangeDesc& desc, const Media::Audio* format) {
    std::unique_ptr<const Resource::Audio> resource(Resource::Controller::acquireAudio(Resource::EMPTY_STREAM, format));
    AudioSource source;
    source.source = resource ? resource->audio : nullptr;
    source.to = desc.to - desc.from;
    const Composition::Range* range = acquireMediaRange(composition, desc, source);
    emptyAudioResources_[range] = std::move(resource);
    return range;
}

void SourceProvider::releaseGeneratedRange(const Composition::Range* range) {
    if (const auto video = generatedVideoSources_.find(range); video != generatedVideoSources_.end()) {
        if (batching_)
            pendingVideo_.removed.emplace_back(range, &video->second);
        else
            links_->video.removeSource(range);
        generatedVideoSources_.erase(video);
        emptyVideoResources_.erase(range);
    }
    if (const auto audio = generatedAudioSources_.find(range); audio != generatedAudioSources_.end()) {
        if (batching_)
            pendingAudio_.removed.emplace_back(range, &audio->second);
        else
            links_->audio.removeSource(range);
        generatedAudioSources_.erase(audio);
        emptyAudioResources_.erase(range);
    }
    if (usedRanges_.erase(range))
        freeRanges_[range->parent].push_back(const_cast<Composition::Range*>(range));
}

void SourceProvider::beginBatch() {
    batching_ = true;
}

void SourceProvider::endBatch() {
    batching_ = false;
    const auto send = [](auto& view, PendingLinks& pending) {
        using Target = typename std::remove_reference_t<decltype(view)>::Targets::value_type;
        if (!pending.removed.empty()) {
            auto chain = view.change();
            for (const auto& [range, source] : pending.removed)
                chain->src2tgt[range].erase(static_cast<Target>(source));
        }
        if (!pending.added.empty()) {
            auto chain = view.change();
            for (const auto& [range, source] : pending.added)
                chain->src2tgt[range].insert(static_cast<Target>(source));
        }
        pending = PendingLinks();
    };
    send(links_->video, pendingVideo_);
    send(links_->audio, pendingAudio_);
}

void SourceProvider::flushGeneratedRanges(const Composition::Object* composition) {
    std::vector<const Composition::Range*> flushed;
    for (const auto& entry : generatedVideoSources_)
        flushed.push_back(entry.first);
    for (const auto& entry : generatedAudioSources_)
        flushed.push_back(entry.first);
    for (const Composition::Range* range : flushed)
        if (!composition || range->parent == composition)
            releaseGeneratedRange(range);
}

void SourceProvider::forgetComposition(const Composition::Object* composition) {
    const auto owned = generated_.find(composition);
    if (owned == generated_.end())
        return;
    for (const auto& range : owned->second)
        releaseGeneratedRange(range.get());
    for (const auto& range : owned->second)
        if (rangeIsOwned(range.get()))
            doRemove(range.get());
    freeRanges_.erase(composition);
    generated_.erase(owned);
}

const SourceProvider::VideoSource* SourceProvider::videoSourceOf(const Timeline::Clip* clip) const {
    return find(videoSources_, clip);
}

const SourceProvider::AudioSource* SourceProvider::audioSourceOf(const Timeline::Clip* clip) const {
    return find(audioSources_, clip);
}

const Media::OverlaySource* SourceProvider::overlaySourceOf(const Timeline::Clip* clip) const {
    return find(overlaySources_, clip);
}

const SourceProvider::VideoSource* SourceProvider::videoSourceOf(const Composition::Range* range) const {
    return find(generatedVideoSources_, range);
}

const SourceProvider::AudioSource* SourceProvider::audioSourceOf(const Composition::Range* range) const {
    return find(generatedAudioSources_, range);
}

std::size_t SourceProvider::generatedRangeCount(const Composition::Object* composition) const {
    const auto owned = generated_.find(composition);
    return owned == generated_.end() ? 0 : owned->second.size();
}

}  // namespace Timeline
