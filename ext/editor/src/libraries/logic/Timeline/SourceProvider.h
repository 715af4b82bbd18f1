#pragma once

#include <logic/Timeline/RangeDesc.h>

#include <interface/Composition/RangeView.h>
#include <interface/Media/OverlaySource.h>
#include <interface/Media/Source.h>

#include <map>
#include <memory>
#include <set>
#include <vector>

namespace Composition {
class Object;
class Range;
}  // namespace Composition
namespace Media {
class Audio;
class Video;
}  // namespace Media
namespace Resource {
class Audio;
class Video;
}  // namespace Resource

namespace Timeline {

class Clip;
class ClipTiming;
class Object;

// Holds the source that the composition plays for every clip of the
// controller's timelines, keeps it in step with the clip (which stream of
// the file, which part of it, effects, envelopes, fades) and links each
// clip's own range to it. Also hands out the generated ranges that the
// composition building needs (stretched, frozen and empty media, and
// transitions) from a pool kept per composition, so a range never serves
// another composition than the one it was made for.
//
// Ownership: the provider owns, in the range view, every clip range it was
// given (the ranges themselves belong to the clip engines) and every
// generated range, which it also deletes: a composition's pool when the
// composition is forgotten, the rest with the provider. The empty-stream
// resources behind empty ranges are given back when their range is
// released. GUI thread only; every request is dispatched synchronously.
class SourceProvider : public Composition::RangeView {
public:
    using VideoSource = Media::Source<Media::Video>;
    using AudioSource = Media::Source<Media::Audio>;

    SourceProvider();
    // Releases and deletes every generated range; clip ranges are removed
    // by cleanupSource when their clips go.
    ~SourceProvider() override;
    SourceProvider(const SourceProvider&) = delete;
    SourceProvider& operator=(const SourceProvider&) = delete;

    // Chooses the clip's stream, registers the clip's own range with
    // `composition` as its parent, and applies the whole timing and content.
    void provideSource(const Timeline::Clip* clip, const Timeline::ClipTiming& timing,
                       const Composition::Object* composition);
    // Re-times the clip's source when the timing changed in more than its
    // place on the timeline.
    void updateSourceTiming(const Timeline::Clip* clip, const Timeline::ClipTiming& timing);
    // Copies the clip's effects, envelopes and volume into its source.
    void updateSourceContent(const Timeline::Clip* clip);
    // Unlinks and removes the clip's range and forgets the clip.
    void cleanupSource(const Timeline::Clip* clip);
    // Unlinks the sources of the clips from their ranges in one request per
    // kind, ahead of their cleanup: a closed project's clips go at once.
    void unlinkSources(const std::vector<const Timeline::Clip*>& clips);
    // Links each clip whose source changed and plays something to its range
    // again: a standing link goes in one request per kind and comes back in
    // another, so that the composition takes the source up anew.
    void reconnectPendingClips();

    // Places the clip's own range and sets its enabled flag.
    void updateRangeTiming(const Timeline::Clip* clip, const RangeDesc& desc, bool enabled);
    // Places any range.
    void updateRangeTiming(const Composition::Range* range, const RangeDesc& desc);

    // Writes a timing into a source; nothing for a clip whose file has not
    // opened.
    static void mapSourceTiming(const Timeline::Clip* clip, const Timeline::ClipTiming& timing, VideoSource& source);
    static void mapSourceTiming(const Timeline::Clip* clip, const Timeline::ClipTiming& timing, AudioSource& source);

    // A range of the composition's pool, placed.
    const Composition::Range* acquireRange(const Composition::Object* composition, const RangeDesc& desc);
    // A pooled range that plays a copy of `source`.
    const Composition::Range* acquireMediaRange(const Composition::Object* composition, const RangeDesc& desc,
                                                const VideoSource& source);
    const Composition::Range* acquireMediaRange(const Composition::Object* composition, const RangeDesc& desc,
                                                const AudioSource& source);
    // A pooled range that plays an empty stream of the format.
    const Composition::Range* acquireEmptyMediaRange(const Composition::Object* composition, const RangeDesc& desc,
                                                     const Media::Video* format);
    const Composition::Range* acquireEmptyMediaRange(const Composition::Object* composition, const RangeDesc& desc,
                                                     const Media::Audio* format);
    // Unlinks a generated range, gives back its empty stream and returns it
    // to its pool.
    void releaseGeneratedRange(const Composition::Range* range);
    // Returns the composition's generated media ranges to its pool; every
    // composition's when null.
    void flushGeneratedRanges(const Composition::Object* composition);
    // Releases, removes and deletes every generated range of the
    // composition; called when the composition goes.
    void forgetComposition(const Composition::Object* composition);

    // Between these two, the links of generated ranges are collected and
    // sent at the end in two requests per kind (the removals, then the
    // additions), so a rebuild costs a few requests however many ranges it
    // hands out.
    void beginBatch();
    void endBatch();

    // The clip's source; null when it has none of that kind.
    const VideoSource* videoSourceOf(const Timeline::Clip* clip) const;
    const AudioSource* audioSourceOf(const Timeline::Clip* clip) const;
    const Media::OverlaySource* overlaySourceOf(const Timeline::Clip* clip) const;
    // The source copy a generated range plays; null when none.
    const VideoSource* videoSourceOf(const Composition::Range* range) const;
    const AudioSource* audioSourceOf(const Composition::Range* range) const;
    // Generated ranges made so far for the composition, in use or pooled.
    std::size_t generatedRangeCount(const Composition::Object* composition) const;

private:
    class Links;

    template <class Source>
    const Composition::Range* acquireSourceRange(const Composition::Object* composition, const RangeDesc& desc,
                                                 const Source& source, std::map<const Composition::Range*, Source>& copies);

    struct PendingLinks {
        std::vector<std::pair<const Composition::Range*, const void*>> removed;
        std::vector<std::pair<const Composition::Range*, const void*>> added;
    };

    std::unique_ptr<Links> links_;
    bool batching_ = false;
    PendingLinks pendingVideo_;
    PendingLinks pendingAudio_;
    std::map<const Timeline::Clip*, const Composition::Range*> clipRanges_;
    std::map<const Timeline::Clip*, VideoSource> videoSources_;
    std::map<const Timeline::Clip*, AudioSource> audioSources_;
    std::map<const Timeline::Clip*, Media::OverlaySource> overlaySources_;
    std::map<const Timeline::Clip*, Timeline::ClipTiming> appliedTimings_;
    std::set<const Timeline::Clip*> pendingClips_;

    std::map<const Composition::Range*, VideoSource> generatedVideoSources_;
    std::map<const Composition::Range*, AudioSource> generatedAudioSources_;
    std::map<const Composition::Range*, std::unique_ptr<const Resource::Video>> emptyVideoResources_;
    std::map<const Composition::Range*, std::unique_ptr<const Resource::Audio>> emptyAudioResources_;
    // Every generated range, by its composition: the free ones in pool
    // order, and all of them (owned).
    std::map<const Composition::Object*, std::vector<Composition::Range*>> freeRanges_;
    std::map<const Composition::Object*, std::vector<std::unique_ptr<Composition::Range>>> generated_;
    std::set<const Composition::Range*> usedRanges_;
};

}  // namespace Timeline
