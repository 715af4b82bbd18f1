// The snapshot answers of Composition::Controller::VideoStreamProvider.

#include "logic/Composition/VideoStreamProvider.h"

#include <logic/Composition/EngineLock.h>
#include <media/FrameToImage.h>

#include <interface/Composition/Object.h>
#include <interface/Effect/EffectSorter.h>
#include <interface/Media/File.h>
#include <interface/Media/FileTrackVideo.h>
#include <interface/Media/StreamBuilder.h>
#include <interface/Media/Video.h>
#include <interface/Types/Image.h>

#include <engine/IDataVideo.h>
#include <engine/IFilterOverlay.h>
#include <engine/IFormatCodecVideo.h>
#include <engine/compose/IMappedStream.h>
#include <engine/compose/ISmartMapVideo.h>

#include <boost/exception/diagnostic_information.hpp>

#include <glog/logging.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QTimer>

#include <climits>
#include <exception>
#include <stdexcept>
#include <vector>

namespace Composition {

using Korvel::Proc::IDataVideo;
using Korvel::Proc::IStreamVideo;
using Korvel::Proc::SettingsResizer;

namespace {

using VideoBuilder = Media::StreamBuilder<Media::Video, IStreamVideo, SettingsResizer>;
using VideoStreamObject = Stream::Object<Media::Video, IStreamVideo>;

// How often a snapshot's wait looks again while no event comes.
constexpr int waitTick = 10;

// A bounded wait for what only the GUI thread's queue brings: a
// consumer's release of its output or a decoder's result. It processes the
// queued and timer events but no user input, so the user's gestures never
// re-enter the editor in the middle of a snapshot.
class Wait {
public:
    Wait() {
        elapsed_.start();
        // Wakes the event processing below at least every tick.
        tick_.start(waitTick);
    }
    // Processes events once, waiting for one; throws std::runtime_error
    // naming `what` once the snapshot's limit has passed.
    void next(const char* what) {
        if (elapsed_.elapsed() >= Controller::VideoStreamProvider::snapshotWaitLimit.count())
            throw std::runtime_error(std::string(what) + " has not come within " +
                                     std::to_string(Controller::VideoStreamProvider::snapshotWaitLimit.count()) +
                                     " ms");
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents | QEventLoop::ExcludeUserInputEvents);
    }

private:
    QElapsedTimer elapsed_;
    QTimer tick_;
};

// The media of `video` can never be decoded: a track of a file that failed
// to open or was closed.
bool mediaFailed(const Media::Video* video) {
    const auto* track = dynamic_cast<const Media::File::Track*>(video);
    if (!track || !track->file)
        return false;
    const Media::File& file = *track->file;
    return file.isFailed || (!file.isOpened && !file.isOpening);
}

// Asks the owner of `video`'s streams for a decoded stream of its own, in
// use, and gives it back when destroyed.
class StreamRequester : public Stream::View<Media::Video, IStreamVideo> {
public:
    StreamRequester(const PubSub::Agent& agent, const Media::Video* video) : PubSub::Agent(agent) {
        object_.source = video;
        object_.isUsing = true;
        doAdd(&object_, false);
    }
    ~StreamRequester() override {
        if (streamIsObserved(&object_))
            doRemove(&object_);
    }

    const VideoStreamObject& object() const { return object_; }
    // An owner holds the object and still provides its media.
    bool served() const { return streamIsObserved(&object_) && object_.source; }

private:
    VideoStreamObject object_;
};

// The frame `stream` gives after a seek to `time` microseconds.
boost::intrusive_ptr<IDataVideo> readAt(const boost::intrusive_ptr<IStreamVideo>& stream, long long time) {
    stream->RequestSeek(time, nullptr);
    stream->DoSeek();
    return stream->Read();
}

// The stage of the engine's chain that a snapshot level reads.
boost::intrusive_ptr<IStreamVideo> stageOf(EngineVideo& engine, CompositionSnapshotRequest::Level level) {
    switch (static_cast<int>(level)) {
    case 0:
        return engine.mainMap;
    case 1:
        return engine.upperMap;
    case 2:
        return engine.overlayFilter;
    default:
        return engine.impl();
    }
}

// Drops the envelopes of the clip that `level` leaves out: flag 1 keeps the
// crop envelope, flag 2 the move envelope.
void applyTransformationLevel(Media::Source<Media::Video>& clip, RangeSnapshotRequest::TransformationLevel level) {
    switch (static_cast<int>(level)) {
    case 0:
        clip.cropEnvelope = nullptr;
        clip.moveEnvelope = nullptr;
        break;
    case 1:
        clip.moveEnvelope = nullptr;
        break;
    case 2:
        clip.cropEnvelope = nullptr;
        break;
    default:
        break;
    }
}

}  // namespace

Types::Image* Controller::VideoStreamProvider::createSnapshot(const Media::Video* output, long long time,
                                                              CompositionSnapshotRequest::Level level,
                                                              const std::set<const Composition::Range*>& excluded) {
    try {
        return outputSnapshot(output, time, level, excluded);
    } catch (const std::exception& e) {
        LOG(ERROR) << "Erorr while getting snapshot: " << boost::diagnostic_information(e);
        return nullptr;
    }
}

Types::Image* Controller::VideoStreamProvider::createSnapshot(
    const Composition::Range* range, long long time, bool fitToProject, const std::set<std::string>& excludedEffects,
    const std::deque<std::unique_ptr<const Effect::Object>>& extraEffects,
    RangeSnapshotRequest::TransformationLevel transformationLevel) {
    try {
        return rangeSnapshot(range, time, fitToProject, excludedEffects, extraEffects, transformationLevel);
    } catch (const std::exception& e) {
        LOG(ERROR) << "Erorr while getting snapshot: " << boost::diagnostic_information(e);
        return nullptr;
    }
}

EngineVideo* Controller::VideoStreamProvider::engineOf(const Media::Video* output) const {
    for (EngineVideo* engine : engines)
        if (engine->composition && engine->composition->video == output)
            return engine;
    return nullptr;
}

EngineVideo* Controller::VideoStreamProvider::engineOf(const Composition::Range* range) const {
    for (EngineVideo* engine : engines)
        if (engine->composition && engine->composition->ranges.count(range))
            return engine;
    return nullptr;
}

bool Controller::VideoStreamProvider::rebuildPending(const EngineVideo* engine) const {
    return engine->dirty || controller.isDirty(engine->composition);
}

const char* Controller::VideoStreamProvider::blockedRebuild(const EngineVideo* engine) const {
    // The controller's pending pass may still orphan the slave.
    if (controller.isDirty(engine->composition))
        return nullptr;
    for (const auto& keyed : engine->slaves) {
        const SlaveType& slave = keyed.second;
        // An orphan leaves at the next rebuild.
        if (!slave.range)
            continue;
        if (!streamIsObserved(slave.stream))
            return "the media of a clip is provided by nobody";
        if (!slave.stream->source)
            return "the media of a clip is no longer provided";
        if (!slave.stream->isAvailable && mediaFailed(slave.stream->source))
            return "the file of a clip failed to open";
    }
    return nullptr;
}

EngineVideo* Controller::VideoStreamProvider::rebuildNow(const Media::Video* output) {
    // A pass that publishes lets a consumer give its output back at once,
    // which the next pass then rebuilds; the passes stop when one changes
    // nothing.
    for (;;) {
        EngineVideo* engine = engineOf(output);
        if (!engine || !rebuildPending(engine))
            return engine;
        const bool compositionDirty = controller.isDirty(engine->composition);
        const bool consumerHolds = engine->stream->isUsing && engine->stream->impl;
        if (compositionDirty)
            controller.updateDirtyCompositions();
        else
            updateDirty();
        engine = engineOf(output);
        if (!engine || !rebuildPending(engine))
            return engine;
        if (!compositionDirty && consumerHolds == (engine->stream->isUsing && engine->stream->impl))
            return engine;
    }
}

Types::Image* Controller::VideoStreamProvider::outputSnapshot(const Media::Video* output, long long time,
                                                              CompositionSnapshotRequest::Level level,
                                                              const std::set<const Composition::Range*>& excluded) {
    EngineVideo* engine = engineOf(output);
    if (!engine)
        return nullptr;
    if (rebuildPending(engine)) {
        engine = rebuildNow(output);
        if (!engine)
            return nullptr;
    }
    if (rebuildPending(engine)) {
        Wait wait;
        // Only the queue can bring what the rebuild still lacks; the
        // output's stream may go meanwhile.
        while (engine && rebuildPending(engine)) {
            if (const char* blocked = blockedRebuild(engine))
                throw std::runtime_error(std::string("The output can not be rebuilt: ") + blocked);
            wait.next("The rebuild of the output");
            engine = rebuildNow(output);
        }
        if (!engine)
            return nullptr;
    }

    EngineLock<EngineVideo> lock(*engine);
    const StreamRef result = engine->impl();
    const long long position = result->GetPosition();
    // The slaves whose clip stream is out of the maps for the snapshot, and
    // the titles left out.
    std::vector<const StreamObject*> taken;
    QSet<const Media::OverlaySource*> hiddenTitles;
    boost::intrusive_ptr<IDataVideo> frame;
    std::exception_ptr failure;
    try {
        for (const Composition::Range* range : excluded) {
            if (overlays.contains(range)) {
                hiddenTitles.insert(overlays.value(range));
                continue;
            }
            if (!sources.contains(range))
                continue;
            for (const auto& keyed : engine->slaves) {
                const SlaveType& slave = keyed.second;
                if (slave.range != range)
                    continue;
                taken.push_back(slave.stream);
                engine->mapped.remove(slave.stream);
                if (range->level != MAIN_LEVEL)
                    continue;
                // A main-level clip leaves black for its whole length.
                const StreamRef black = engine->createEmptyStream((range->to - range->from) * 1000);
                if (!black)
                    continue;
                const auto handle = engine->mainMap->AddStream(black);
                handle->SetPosition(range->from * 1000);
                engine->mapped.insert(slave.stream, handle);
            }
        }
        if (!hiddenTitles.isEmpty())
            updateOverlay(engine, hiddenTitles);
        frame = readAt(stageOf(*engine, level), time * 1000);
    } catch (...) {
        failure = std::current_exception();
    }
    // Players of the output go on from where they were, with every clip and
    // title.
    if (!taken.empty()) {
        for (const StreamObject* stream : taken)
            engine->mapped.remove(stream);
        fillStreams(engine);
    }
    if (!hiddenTitles.isEmpty())
        updateOverlay(engine, {});
    result->RequestSeek(position == LLONG_MIN ? 0 : position, nullptr);
    result->DoSeek();
    lock.unlock();

    if (failure)
        std::rethrow_exception(failure);
    if (!frame)
        throw std::logic_error("Can not read frame from engine's stream");
    return frameToImage(frame, Qt::black);
}

Types::Image* Controller::VideoStreamProvider::rangeSnapshot(
    const Composition::Range* range, long long time, bool fitToProject, const std::set<std::string>& excludedEffects,
    const std::deque<std::unique_ptr<const Effect::Object>>& extraEffects,
    RangeSnapshotRequest::TransformationLevel transformationLevel) {
    const EngineVideo* engine = engineOf(range);
    if (!engine || overlays.contains(range) == sources.contains(range))
        return nullptr;
    if (overlays.contains(range))
        return titleSnapshot(engine, range, time);

    SettingsResizer resize = projectResizeSettings(engine);
    const Media::Video target = *engine->stream->source;
    Media::Source<Media::Video> clip = *sources.value(range);

    const StreamRequester requester(*this, clip.source);
    if (!requester.object().isAvailable) {
        Wait wait;
        // The media stream provider answers inside the wait; the range may
        // lose its clip meanwhile.
        while (!requester.object().isAvailable) {
            if (!sources.contains(range))
                return nullptr;
            if (!requester.served())
                throw std::runtime_error("The media of the range is not provided");
            if (mediaFailed(clip.source))
                throw std::runtime_error("The file of the range failed to open");
            wait.next("A decoded stream of the range's media");
        }
    }
    if (!sources.contains(range))
        return nullptr;
    const StreamRef input = requester.object().impl;

    std::deque<const Effect::Object*> effects;
    for (const Effect::Object* effect : clip.effects)
        if (!excludedEffects.count(effect->uniqueId))
            effects.push_back(effect);
    for (const auto& effect : extraEffects)
        effects.push_back(effect.get());
    {
        const Effect::EffectSorter sorter("StandaloneEffectSorter");
        PubSub::publish(Effect::Details::SortRequest(&effects));
    }
    clip.effects = std::move(effects);
    applyTransformationLevel(clip, transformationLevel);

    if (!fitToProject) {
        const auto format = input->GetFormatCodec();
        if (!format)
            throw std::logic_error("The range's stream has no format");
        // The frame keeps the media's own size.
        resize.fitMode = SettingsResizer::FIT_SHRINK;
        resize.frameInfo = format->GetFrameInfo();
    }

    const VideoBuilder builder(&clip, input, resize, (range->to - range->from) * 1000, &target);
    const auto frame = builder.stream ? readAt(builder.stream, time * 1000) : nullptr;
    if (!frame)
        throw std::logic_error("Can not read frame from range's stream");
    return frameToImage(frame, Qt::transparent);
}

}  // namespace Composition
