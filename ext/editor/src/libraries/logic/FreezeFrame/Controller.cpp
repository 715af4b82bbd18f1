#include "logic/FreezeFrame/Controller.h"

#include "logic/FreezeFrame/StillWriter.h"
#include "logic/FreezeFrame/StreamRequester.h"

#include <settings/Folders.h>
#include <settings/Settings.h>

#include <interface/Animation/Item.h>
#include <interface/Effect/Object.h>
#include <interface/Envelope/TransformationInterpolator.h>
#include <interface/Media/File.h>
#include <interface/Media/FileTrackVideo.h>
#include <interface/Media/Video.h>
#include <interface/Serialize/Cloner.h>
#include <interface/Stabilization/Object.h>
#include <interface/Timeline/Clip.h>
#include <interface/Timeline/Object.h>
#include <interface/Transformation/Object.h>

#include <engine/IDataVideo.h>
#include <engine/IStreamVideo.h>

#include <boost/exception/diagnostic_information.hpp>

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QObject>

#include <glog/logging.h>

#include <exception>
#include <set>

namespace FreezeFrame {

namespace {

// The envelope's value at the relative source position, as the one key of
// a new envelope; null without an envelope.
const Envelope::Transformation* frozenEnvelope(const Envelope::Transformation* envelope, double at) {
    if (!envelope)
        return nullptr;
    auto* frozen = new Envelope::Transformation;
    Envelope::Transformation::Key key;
    key.step = 0.5;
    key.value = envelope->valueAt(at);
    frozen->addKeyValue(key);
    return frozen;
}

// The clip's media time in microseconds at the timeline position.
long long mediaTime(const Timeline::Clip& clip, const Timeline::ClipTiming& timing, long long position) {
    double t = static_cast<double>(position - timing.timestamp + timing.sourcePosition);
    if (!clip.unlimitedDuration && timing.sourceDuration > 0)
        t *= static_cast<double>(clip.sourceDuration) / static_cast<double>(timing.sourceDuration);
    if (timing.reversed)
        t = static_cast<double>(clip.sourceDuration) - t;
    return static_cast<long long>(t * 1000.0);
}

// The frame at `time` microseconds; the stream is put back where it was.
boost::intrusive_ptr<Korvel::Proc::IDataVideo> readFrame(Korvel::Proc::IStreamVideo& stream, long long time) {
    const long long saved = stream.GetPosition();
    stream.RequestSeek(time, nullptr);
    stream.DoSeek();
    auto frame = stream.Read();
    stream.RequestSeek(saved, nullptr);
    stream.DoSeek();
    if (!frame)
        throw std::runtime_error("The stream gave no frame");
    return frame;
}

}  // namespace

Controller::Controller() : PubSub::Agent("FreezeFrame::Controller") {
    Timeline::Details::ObjectViewBase::observer.adder.subscribeAll(Timeline::Details::ObjectViewBase::typeName());
    PubSub::Subscriber<Timeline::FreezeFrameRequest>::subscribeAll(typeid(Timeline::Object).name());
}

Controller::~Controller() = default;

void Controller::notify(const Timeline::FreezeFrameRequest& request) {
    const Timeline::Clip* clip = request.clip;
    if (!clip || !clip->file || !clip->file->composition)
        return;
    const auto& tracks = clip->file->videoTracks;
    if (clip->mediaTrack < 0 || static_cast<std::size_t>(clip->mediaTrack) >= tracks.size())
        return;
    const long long position = request.position;
    auto requester = std::make_unique<StreamRequester>(
        tracks[clip->mediaTrack],
        [this, clip, position](const StreamRequester* ready) { onStreamReady(ready, clip, position); });
    requesters_[requester.get()] = std::move(requester);
}

void Controller::release(const StreamRequester* requester) { requesters_.erase(requester); }

void Controller::onStreamReady(const StreamRequester* requester, const Timeline::Clip* clip, long long position) {
    // The clip may have left its timeline while the stream was awaited.
    const Timeline::Object* timeline = timelineOf(clip);
    if (!timeline || !timeline->clips.count(clip)) {
        release(requester);
        return;
    }
    const Timeline::ClipTiming timing = timeline->clips.at(clip);

    boost::intrusive_ptr<Korvel::Proc::IDataVideo> frame;
    try {
        const auto stream = requester->stream();
        if (!stream)
            throw std::runtime_error("No stream is available");
        frame = readFrame(*stream, mediaTime(*clip, timing, position));
    } catch (const std::exception& e) {
        LOG(ERROR) << "Exception has been caught while positioning stream or reading frame to freeze. Details: "
                   << boost::diagnostic_information(e);
        release(requester);
        const Types::String title = QObject::tr("Freeze frame error");
        const Types::String text = QObject::tr("Can not set stream position.");
        inform(&title, &text);
        return;
    }
    release(requester);

    const Types::String* source = clip->file->path;
    if (clip->stabilization && clip->stabilization->pathOriginal)
        source = clip->stabilization->pathOriginal;
    const QString imagePath = Settings::generateFreezedFilePath(source ? QString(*source) : QString());
    QDir().mkpath(QFileInfo(imagePath).absolutePath());
    const QString error = writeStill(frame, imagePath, Settings::freezedFileFormat());
    if (!error.isEmpty()) {
        const Types::String title = QObject::tr("Freeze frame error");
        const Types::String text = error;
        inform(&title, &text);
        return;
    }
    insertStill(timeline, clip, position, imagePath);
}

void Controller::insertStill(const Timeline::Object* timeline, const Timeline::Clip* clip, long long position,
                             const QString& imagePath) {
    const Timeline::ClipTiming timing = timeline->clips.at(clip);

    texts_.emplace_back(imagePath);
    auto* file = new Media::File;
    file->path = &texts_.back();
    file->isOpening = true;

    texts_.emplace_back(QFileInfo(imagePath).fileName());
    auto* still = new Timeline::Clip;
    still->type = Timeline::Clip::Video;
    still->enabled = true;
    still->volume = 100;
    still->timeline = clip->timeline;
    still->file = file;
    still->name = &texts_.back();
    still->sourceDuration = Timeline::Clip::DEFAULT_IMAGE_CLIP_DURATION;
    still->unlimitedDuration = true;
    for (const Effect::Object* effect : clip->effects) {
        try {
            still->effects.push_back(Serialize::Cloner().clone(effect));
        } catch (const std::exception& e) {
            LOG(ERROR) << "An effect of a frozen clip could not be copied: " << e.what();
        }
    }
    const double at = timing.sourceDuration > 0 ? static_cast<double>(position - timing.timestamp +
                                                                      timing.sourcePosition) /
                                                      static_cast<double>(timing.sourceDuration)
                                                : 0.0;
    still->cropEnvelope = frozenEnvelope(clip->cropEnvelope, at);
    still->moveEnvelope = frozenEnvelope(clip->moveEnvelope, at);

    Timeline::ClipTiming placed;
    placed.track = timing.track;
    placed.trackLevel = timing.trackLevel;
    placed.timestamp = position;
    placed.sourceDuration = Timeline::Clip::DEFAULT_IMAGE_CLIP_DURATION;
    placed.sourcePosition = 0;
    placed.duration = Timeline::Clip::DEFAULT_IMAGE_CLIP_DURATION;

    std::set<const Timeline::Clip*> before;
    for (const auto& entry : timeline->clips)
        before.insert(entry.first);
    splitClips(timeline, {{clip, position - timing.timestamp}});

    if (timing.track == TrackTypes::OverlayVideo) {
        const Timeline::ClipTiming* highest = nullptr;
        for (const auto& [piece, pieceTiming] : timeline->clips)
            if (!before.count(piece) && (!highest || pieceTiming.trackLevel > highest->trackLevel))
                highest = &pieceTiming;
        if (highest)
            placed.trackLevel = highest->trackLevel + 1;
    }

    auto chain = timelineChange(timeline);
    chain->clips[still] = placed;
}

}  // namespace FreezeFrame
