#include "playdeck/CoreControl.h"

#include "playdeck/CoreFacade.h"

#include <playbackcore/PlayerCoreImpl.h>

#include <engine/IFilterFactory.h>
#include <engine/IFormatCodecVideo.h>
#include <engine/SettingsFilterAudioFormat.h>
#include <engine/core/CoreManager.h>
#include <engine/core/Property.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>

namespace Korvel::Player {

namespace {

// Thirteen 1920 x 1080 frames: the read-ahead holds about this many pixels.
constexpr double READ_AHEAD_PIXELS = 26956800.0;

// The frames read ahead for `video` in playback.
unsigned int readAheadSize(const boost::intrusive_ptr<Proc::IStreamVideo>& video, const Control::UpdateRequest& request) {
    if (!video || request.frame)
        return 0;
    const boost::intrusive_ptr<const Conf::IFormatCodecVideo> format = video->GetFormatCodec();
    if (!format)
        return 0;
    const Core::Property& properties = format->GetProperties();
    if (!properties.ChildExists(Conf::IFormatCodecVideo::TAG_WIDTH) ||
        !properties.ChildExists(Conf::IFormatCodecVideo::TAG_HEIGHT))
        return 0;
    const auto width = static_cast<std::uint32_t>(properties[Conf::IFormatCodecVideo::TAG_WIDTH].GetInt64());
    const auto height = static_cast<std::uint32_t>(properties[Conf::IFormatCodecVideo::TAG_HEIGHT].GetInt64());
    const std::uint32_t area = width * height;
    return area == 0 ? 0 : static_cast<unsigned int>(READ_AHEAD_PIXELS / area + 0.5);
}

// Holds back the core's frames for as long as it lives.
class HeldFrames {
public:
    explicit HeldFrames(CoreFacade& facade) : facade_(facade) { facade_.holdFrames(true); }
    ~HeldFrames() { facade_.holdFrames(false); }
    HeldFrames(const HeldFrames&) = delete;
    HeldFrames& operator=(const HeldFrames&) = delete;

private:
    CoreFacade& facade_;
};

}  // namespace

struct CoreControl::Impl {
    // The requested time clamped to the streams: from 0 to their duration.
    avTime Clamped(avTime ms) const;
    void SeekStep(const Control::UpdateRequest& request);
    void FrameStep(const Control::UpdateRequest& request);
    void SetUpStreams(avTime ms);
    // The core plays the streams stored here: a seek is all a request needs.
    bool HoldsStreams() const { return playing && !streamsReplaced; }

    const boost::intrusive_ptr<PlayerCoreImpl> core{new PlayerCoreImpl};
    const boost::intrusive_ptr<CoreFacade> facade{new CoreFacade};
    // Replaced on the GUI thread only while no sequence runs.
    boost::intrusive_ptr<Proc::IStreamAudio> audio;
    boost::intrusive_ptr<Proc::IStreamVideo> video;
    bool playing = false;  // the core was started by a restore; worker thread only
    bool streamsReplaced = false;  // stored since the core last took the streams
    std::atomic<avTime> lastPosition{0};
};

avTime CoreControl::Impl::Clamped(avTime ms) const {
    long long duration = 0;
    if (video)
        duration = std::max(duration, video->GetDuration());
    if (audio)
        duration = std::max(duration, audio->GetDuration());
    return std::clamp<avTime>(ms, 0, std::max<avTime>(duration / 1000, 0));
}

void CoreControl::Impl::FrameStep(const Control::UpdateRequest& request) {
    if (!request.frame)
        return;
    // Steps asked for while the worker was busy arrive added up.
    for (int step = 0; step < std::abs(*request.frame); ++step) {
        if (*request.frame < 0)
            core->GoToPrevFrameSync();
        else
            core->GoToNextFrameSync();
    }
}

void CoreControl::Impl::SeekStep(const Control::UpdateRequest& request) {
    if (request.pos)
        core->SetPositionSync(Clamped(*request.pos) * 1000 + 999);
    FrameStep(request);
}

void CoreControl::Impl::SetUpStreams(avTime ms) {
    streamsReplaced = false;
    const long long target = Clamped(ms) * 1000 + 1000;
    if (video) {
        video->RequestSeek(target, nullptr);
        video->DoSeek();
    }
    if (!audio) {
        core->SetStreamsSync(video, nullptr);
        return;
    }
    audio->RequestSeek(target, nullptr);
    audio->DoSeek();
    // The audio output plays 16-bit stereo at 48 kHz.
    Conf::SampleInfo output;
    output.Init(Conf::SF_S16, 48000, Conf::CL_STEREO);
    const Proc::SettingsFilterAudioFormat settings(output);
    const boost::intrusive_ptr<Proc::IStreamAudio> filter =
        Core::CoreManager::Instance().GetFilterFactory()->CreateFilter(audio, settings, Proc::ImplNames::DEFAULT);
    core->SetStreamsSync(video, filter);
}

CoreControl::CoreControl() : d(new Impl) {
    d->core->SetRenderer(boost::intrusive_ptr<IVideoRenderer>(d->facade.get()));
    d->core->SetRenderer(boost::intrusive_ptr<IAudioRenderer>(d->facade.get()));
    connect(d->facade.get(), &CoreFacade::eosReached, this, &CoreControl::eosReached);
    connect(d->facade.get(), &CoreFacade::positionChanged, this, &CoreControl::onPositionChanged);
    connect(d->facade.get(), &CoreFacade::renderFailed, this, &CoreControl::renderFailed);
}

CoreControl::~CoreControl() {
    d->video.reset();
    d->audio.reset();
    d->core->GetEventSender()->UnregisterEventHandler(d->facade.get());
    // Stops the core's threads and lets go of the facade.
    d->core->Deinitialize();
}

void CoreControl::setRenderers(IVideoRenderer* video, IAudioRenderer* audio) { d->facade->setRenderers(video, audio); }

void CoreControl::setStreams(const boost::intrusive_ptr<Proc::IStreamVideo>& video,
                             const boost::intrusive_ptr<Proc::IStreamAudio>& audio) {
    if (video == d->video && audio == d->audio)
        return;
    d->video = video;
    d->audio = audio;
    d->streamsReplaced = true;
    // The core lets go of its last picture too: a halt would show it again.
    if (!video && !audio)
        d->core->SetImageSync(nullptr);
}

void CoreControl::restorePlayback(const Control::UpdateRequest& request) {
    try {
        d->core->StopSync();
        d->core->GetEventSender()->RegisterEventHandler(d->facade.get());
        const unsigned int size = readAheadSize(d->video, request);
        if (d->core->GetBufferSize() != size)
            d->core->SetBufferSize(size);
        if (d->HoldsStreams()) {
            d->SeekStep(request);
        } else {
            // Also for streams replaced during playback: the start below
            // plays on with them from the requested position.
            const avTime at = request.pos ? *request.pos : d->lastPosition.load();
            d->SetUpStreams(at);
            d->core->SetPositionSync(d->Clamped(at) * 1000 + 999);
            d->FrameStep(request);
        }
        const IPlayerControl::Statuses status = d->core->GetStatus();
        if (status != IPlayerControl::Stopping && status != IPlayerControl::Playing &&
            status != IPlayerControl::Starting) {
            d->core->StartSync();
            d->playing = true;
        }
    } catch (...) {
        // The streams are set up afresh by the next restore.
        d->playing = false;
        throw;
    }
}

void CoreControl::haltPlayback(const Control::UpdateRequest& request) {
    const bool heldStreams = d->HoldsStreams();
    d->playing = false;
    d->core->StopSync();
    // A window draws one frame at a time: each frame shown on the way to
    // the one the halt ends on would only hold that one back.
    const HeldFrames held(*d->facade);
    if (heldStreams) {
        if (request.pos || request.frame)
            d->SeekStep(request);
    } else {
        d->core->GetEventSender()->RegisterEventHandler(d->facade.get());
        // A halt shows one frame: frames read ahead of it would only be
        // dropped, and push the ones a frame step needs out of the decoder's
        // recent frames.
        if (d->core->GetBufferSize() != 0)
            d->core->SetBufferSize(0);
        const avTime at = request.pos ? *request.pos : d->lastPosition.load();
        d->SetUpStreams(at);
        d->core->SetPositionSync(d->Clamped(at) * 1000 + 999);
        d->FrameStep(request);
    }
    d->core->GetEventSender()->UnregisterEventHandler(d->facade.get());
    d->core->StopSync();
    const boost::intrusive_ptr<Proc::IDataVideo> image = d->core->GetCurrentImage();
    d->core->SetStreamsSync(nullptr, nullptr);
    d->facade->holdFrames(false);
    d->core->SetImageSync(image);
}

avTime CoreControl::playingPosition() const { return d->facade->position() / 1000; }

PlayerCoreImpl& CoreControl::core() const { return *d->core; }

void CoreControl::onPositionChanged() {
    const avTime ms = d->facade->position() / 1000;
    if (ms != d->lastPosition.exchange(ms))
        emit positionChanged(ms);
}

}  // namespace Korvel::Player
