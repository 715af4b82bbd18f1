#pragma once

#include <logic/Composition/Controller.h>
#include <logic/Composition/EngineVideo.h>
#include <logic/Composition/StreamProvider.h>
#include <logic/Composition/TimedOverlay.h>
#include <logic/Overlay/VideoOverlayController.h>

#include <interface/Composition/SnapshotProvider.h>

#include <engine/IStreamVideo.h>
#include <engine/effects/SettingsResizer.h>

#include <chrono>

namespace Korvel::Conf {
struct FrameInfo;
}
namespace Korvel::Proc {
class GraphicsSceneOverlay;
}

namespace Composition {

// The video outputs of compositions as live streams: each clip's processed
// stream at the output's frame size (asked of the clip source controller),
// black in the gaps of the main level and for its disabled clips, the
// transitions of every level but the upper one, the output's frame rate and
// the consumer's time window; and the static previews of the ranges.
//
// It also answers every snapshot request of the process: a frame of an
// output at a stage of its engine with some ranges left out, or of one clip
// range alone with its effects changed. A pending rebuild is run at once;
// what only the GUI thread's queue can bring (a consumer's release, a
// decoded stream) is waited for, processing queued events but no user
// input, at most snapshotWaitLimit; a wait that can not end well (its media
// was never provided, was taken away or its file failed to open) ends at
// once. A failure is logged and answered with no frame.
//
// The agent takes the controller's name. GUI thread only.
class Controller::VideoStreamProvider
    : public StreamProvider<Media::Video, Korvel::Proc::IStreamVideo, EngineVideo>,
      public SnapshotProvider {
public:
    // The level of the main video track, filled with black where it has no
    // clip.
    static constexpr int MAIN_LEVEL = 16;
    // The longest a snapshot waits for a rebuild or a decoded stream.
    static constexpr std::chrono::milliseconds snapshotWaitLimit{3000};

    explicit VideoStreamProvider(Controller& controller);
    ~VideoStreamProvider() override;

    // How clips are fitted into the frame of the engine's output: by the
    // output's resize mode, at its size with square pixels. The engine's
    // stream must have its output.
    Korvel::Proc::SettingsResizer projectResizeSettings(const EngineVideo* engine) const;
    // How range previews are made: letterboxed into 110x62, best scaling.
    static Korvel::Proc::SettingsResizer previewResizeSettings();

    // The enabled titles of the engine's composition but those of `hidden`,
    // bottom-most first.
    UsedOverlays usedOverlays(const EngineVideo* engine, const QSet<const Media::OverlaySource*>& hidden) const;
    // Shows the titles of the engine's composition but those of `hidden` on
    // its title overlay, at the output's size, and lends the stickers their
    // video resources.
    void updateOverlay(EngineVideo* engine, const QSet<const Media::OverlaySource*>& hidden);
    // Has `overlay` build one scene of frame `info` with the titles of
    // `used` on a clock of `duration` ms; nothing is shown for no titles.
    // Blocks until the overlay's thread has built it.
    static void fillOverlay(const boost::intrusive_ptr<Korvel::Proc::GraphicsSceneOverlay>& overlay,
                            const Korvel::Conf::FrameInfo& info, long long duration, const UsedOverlays& used);

    // A frame of `output` at `time` (ms) read from `level` of its engine
    // (0 the main level, 1 every video level, 2 with the titles, else the
    // finished output) without the clips of `excluded`: a main-level clip
    // leaves black, another one what lies under it. The engine is locked
    // meanwhile and restored after. Null without an engine for the output.
    Types::Image* createSnapshot(const Media::Video* output, long long time, CompositionSnapshotRequest::Level level,
                                 const std::set<const Composition::Range*>& excluded) override;
    // A frame of the clip of `range` alone, `time` ms after its start, from
    // a decoded stream of its own: without the effects whose unique ids are
    // in `excludedEffects`, with `extraEffects` sorted in, with the crop
    // (flag 1) and move (flag 2) envelopes that `transformationLevel` keeps,
    // at the output's size or, without `fitToProject`, at the media's own.
    // Null for a range of no provided composition or one without a clip.
    Types::Image* createSnapshot(const Composition::Range* range, long long time, bool fitToProject,
                                 const std::set<std::string>& excludedEffects,
                                 const std::deque<std::unique_ptr<const Effect::Object>>& extraEffects,
                                 RangeSnapshotRequest::TransformationLevel transformationLevel) override;

protected:
    // A disabled clip gives black on the main level and nothing elsewhere;
    // an enabled one its processed stream, null (logged) when that fails.
    StreamRef prepareStream(const SlaveType& slave, EngineVideo* engine) override;
    bool generatePreview(const SlaveType& slave, EngineVideo* engine) override;
    // Also brings the engine's video resources in line with its titles.
    void syncSlaves(EngineVideo* engine) override;
    // Also releases the engine's video resources once its stream is no
    // longer in use.
    void detachEngine(EngineVideo* engine) override;
    // The output's frame rate, the consumer's window [from, to] (ms; from
    // 0 when not positive, to the composition's end when not positive) and
    // the titles.
    void fillSettings(EngineVideo* engine) override;
    // Black in the gaps of the main level, when it has a clip.
    void fillHoles(EngineVideo* engine) override;
    // The transitions of every level but the upper one.
    void fillTransitions(EngineVideo* engine) override;

private:
    // The engine of the first provided stream whose composition has
    // `output` as its main video; null when none.
    EngineVideo* engineOf(const Media::Video* output) const;
    // The engine of the first provided stream whose composition lists the
    // range; null when none.
    EngineVideo* engineOf(const Composition::Range* range) const;
    // The engine or its composition waits for a rebuild.
    bool rebuildPending(const EngineVideo* engine) const;
    // Runs the pending passes of the controller and of this provider at
    // once, rather than waiting for their timers; the engine of `output`
    // afterwards (null when it went), still pending when the rebuild waits
    // for a consumer's release or a decoded stream.
    EngineVideo* rebuildNow(const Media::Video* output);
    // Why a dirty engine can not be rebuilt before its composition
    // changes: a slave whose media nobody provides or was taken away. Null
    // when a rebuild may still come.
    const char* blockedRebuild(const EngineVideo* engine) const;
    Types::Image* outputSnapshot(const Media::Video* output, long long time, CompositionSnapshotRequest::Level level,
                                 const std::set<const Composition::Range*>& excluded);
    // Asks for the video resources the titles' stickers need and gives
    // back the ones they no longer need.
    void syncOverlayResources(EngineVideo* engine);
    // A picture of the title of `range` alone, without its movement.
    Types::Image* titleSnapshot(const EngineVideo* engine, const Composition::Range* range, long long time);
    Types::Image* rangeSnapshot(const Composition::Range* range, long long time, bool fitToProject,
                                const std::set<std::string>& excludedEffects,
                                const std::deque<std::unique_ptr<const Effect::Object>>& extraEffects,
                                RangeSnapshotRequest::TransformationLevel transformationLevel);

    // Plays the video items of the titles.
    VideoOverlayController videoOverlays;
};

}  // namespace Composition
