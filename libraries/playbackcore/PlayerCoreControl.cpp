// Start, pause, stop, stream and image changes, and the references.

#include "playbackcore/PlayerCoreJobs.h"
#include "playbackcore/PlayerCorePrivate.h"
#include "playbackcore/PlayerException.h"
#include "playbackcore/PlayerThreadFunctions.h"

#include <glog/logging.h>

#include <utility>

namespace Korvel::Player {

namespace {

// The frame duration assumed for a stream that gives no frame rate, until
// the durations of its frames correct it.
constexpr double DEFAULT_FRAME_DURATION = 40000;

}  // namespace

PlayerCoreImpl::Impl::Impl(PlayerCoreImpl& owner, TimeSource now) : owner(owner), now(std::move(now)) {
    m_executor.Start(2);
}

PlayerCoreImpl::Impl::~Impl() = default;

boost::intrusive_ptr<IPlayerVideoStream> PlayerCoreImpl::Impl::videoStream() const {
    std::lock_guard<std::mutex> lock(refsMutex);
    return m_pVideoStream;
}

boost::intrusive_ptr<IPlayerAudioStream> PlayerCoreImpl::Impl::audioStream() const {
    std::lock_guard<std::mutex> lock(refsMutex);
    return m_pAudioStream;
}

boost::intrusive_ptr<IVideoRenderer> PlayerCoreImpl::Impl::videoRenderer() const {
    std::lock_guard<std::mutex> lock(refsMutex);
    return m_pVideoRenderer;
}

boost::intrusive_ptr<IAudioRenderer> PlayerCoreImpl::Impl::audioRenderer() const {
    std::lock_guard<std::mutex> lock(refsMutex);
    return m_pAudioRenderer;
}

boost::intrusive_ptr<Proc::IDataVideo> PlayerCoreImpl::Impl::currentImage() const {
    std::lock_guard<std::mutex> lock(refsMutex);
    return m_pCurrentImage;
}

void PlayerCoreImpl::Impl::setVideoStream(boost::intrusive_ptr<IPlayerVideoStream> stream) {
    std::lock_guard<std::mutex> lock(refsMutex);
    m_pVideoStream.swap(stream);
}

void PlayerCoreImpl::Impl::setAudioStream(boost::intrusive_ptr<IPlayerAudioStream> stream) {
    std::lock_guard<std::mutex> lock(refsMutex);
    m_pAudioStream.swap(stream);
}

void PlayerCoreImpl::Impl::setAudioRenderer(boost::intrusive_ptr<IAudioRenderer> renderer) {
    std::lock_guard<std::mutex> lock(refsMutex);
    m_pAudioRenderer.swap(renderer);
}

void PlayerCoreImpl::Impl::setCurrentImage(boost::intrusive_ptr<Proc::IDataVideo> frame) {
    std::lock_guard<std::mutex> lock(refsMutex);
    m_pCurrentImage.swap(frame);
}

bool PlayerCoreImpl::Impl::audioPlaying() const {
    const boost::intrusive_ptr<IAudioRenderer> renderer = audioRenderer();
    return renderer && renderer->IsPlaying();
}

void PlayerCoreImpl::Impl::SetRenderer(boost::intrusive_ptr<IVideoRenderer> renderer) {
    boost::intrusive_ptr<IVideoRenderer> previous;
    boost::intrusive_ptr<Proc::IDataVideo> image;
    {
        std::lock_guard<std::mutex> lock(refsMutex);
        previous = m_pVideoRenderer;
        m_pVideoRenderer = renderer;
        image = m_pCurrentImage;
    }
    if (previous && image && renderer)
        renderer->DisplayImage(image);
}

void PlayerCoreImpl::Impl::NotifyOfStateChange(Statuses status) {
    m_status = status;
    m_eventSender.PerformForEachEventHandler(
        [status](IPlayerEventObserver* observer) { observer->HandleStatusChange(status); });
}

void PlayerCoreImpl::Impl::QueueStopAtEnd() { m_executor.SetJob(new StopInternalJob(*this), false, false); }

void PlayerCoreImpl::Impl::StartSync() {
    PlayerMutexLock lock(&m_controlMutex);
    if (m_paused)
        PauseInternal(false, true);
    else
        PlayInternal();
}

void PlayerCoreImpl::Impl::StopSync() {
    PlayerMutexLock lock(&m_controlMutex);
    if (m_status == IPlayerControl::Playing)
        PauseInternal(true, true);
    else
        StopInternal(true, true);
}

void PlayerCoreImpl::Impl::Pause(bool pause) {
    PlayerMutexLock lock(&m_controlMutex);
    PauseInternal(pause, true);
}

void PlayerCoreImpl::Impl::PlayInternal() {
    PlayerMutexLock lock(&m_controlMutex);
    const boost::intrusive_ptr<IPlayerVideoStream> video = videoStream();
    const boost::intrusive_ptr<IPlayerAudioStream> audio = audioStream();
    if ((!video && !audio) || m_frameTimer || m_playThread || m_status == IPlayerControl::Playing)
        return;

    NotifyOfStateChange(IPlayerControl::Starting);
    m_stopPlay = false;
    m_videoEnded = false;
    m_audioEnded = false;

    bool failed = false;
    if (video) {
        m_playThread = PlayerCreateThread(0, &Impl::VideoPlayThread, this, 1, &m_playThreadId);
        m_playThreadExists = m_playThread != nullptr;
        failed = !m_playThread;
    }
    const boost::intrusive_ptr<IAudioRenderer> renderer = audioRenderer();
    bool initialized = false;
    if (!failed) {
        initialized = audio && renderer && renderer->Initialize(&owner);
        // A clock never started runs from the video's position, not from
        // the frame times the pacing thread reads.
        if (m_clockStartPosition == NO_TIME) {
            const long long next = m_nextFrameTime;
            m_clockStartPosition = next == NO_TIME ? 0 : next;
        }
        if (video)
            WaitForReadAhead();
        m_clockStartTick = now();
        if (m_playThread) {
            failed = PlayerResumeThread(m_playThread) < 0;
            if (!failed)
                m_frameTimer = std::make_unique<SmartTimer>(FrameTimerPeriod(), &m_tickEvent, nullptr, 9);
        }
    }
    if (!failed && audio && renderer)
        failed = !renderer->Start(&owner);

    if (failed) {
        if (renderer && renderer->IsPlaying())
            renderer->Stop();
        if (m_playThread) {
            m_frameTimer.reset();
            m_stopPlay = true;
            PlayerResumeThread(m_playThread);
            m_tickEvent.setEvent();
            PlayerWaitForSingleObject(m_playThread, PLAYER_WAIT_FOREVER);
            PlayerCloseHandle(m_playThread);
            m_playThreadExists = false;
        }
        NotifyOfStateChange(IPlayerControl::Stopped);
        KORVEL_THROW_PLAYER(PlayerException(), "FAILED to start playing", "Play");
    }
    m_audioClock = initialized;
    if (!initialized)
        NotifyOfStateChange(IPlayerControl::Playing);
    StartUpdateTimer(16);
}

bool PlayerCoreImpl::Impl::PauseInternal(bool pause, bool notify) {
    PlayerMutexLock lock(&m_controlMutex);
    const boost::intrusive_ptr<IAudioRenderer> renderer = audioRenderer();
    if (pause) {
        if (m_paused || (!audioPlaying() && !m_playThread))
            return false;
        if (notify)
            NotifyOfStateChange(IPlayerControl::Stopping);
        m_updateTimer.reset();
        if (renderer && renderer->IsPlaying())
            renderer->Stop();
        ControlThreadVideo(true);
        m_clockStartPosition = m_lastPlayTime.load();
        m_paused = true;
        if (notify) {
            // The last position the update timer sent may precede the frame
            // drawn after it: observers learn where the pause rests, the
            // start of the frame on screen.
            NotifyOfPositionChange();
            NotifyOfStateChange(IPlayerControl::Stopped);
        }
        return true;
    }
    if (!m_paused || (!renderer && !m_playThread))
        return false;
    if (notify)
        NotifyOfStateChange(IPlayerControl::Starting);
    if (m_playThread)
        WaitForReadAhead();
    m_clockStartTick = now();
    if (!m_updateTimer)
        StartUpdateTimer(40);
    // A renderer that plays no audio of this playback never reports that it
    // runs: the video goes on with the system clock at once.
    const bool audioClock = renderer && m_audioClock;
    if (audioClock)
        renderer->Start(&owner);
    ControlThreadVideo(false);
    m_paused = false;
    if (notify && !audioClock)
        NotifyOfStateChange(IPlayerControl::Playing);
    return true;
}

bool PlayerCoreImpl::Impl::PlaybackActive() const { return (audioPlaying() || m_playThread) && !m_paused; }

void PlayerCoreImpl::Impl::StopInternal(bool wait, bool atEnd) {
    PlayerMutexLock lock(&m_controlMutex);
    const boost::intrusive_ptr<IAudioRenderer> renderer = audioRenderer();
    bool notified = false;
    if (PlaybackActive()) {
        NotifyOfStateChange(IPlayerControl::Stopping);
        NotifyOfPositionChange();
        notified = true;
    }
    if (renderer && renderer->IsPlaying())
        renderer->Stop();

    if (m_playThread) {
        m_stopPlay = true;
        m_frameTimer.reset();
        if (m_playThread->is_paused())
            PlayerResumeThread(m_playThread);
        m_tickEvent.setEvent();
        if (wait && PlayerGetCurrentThreadId() != m_playThreadId)
            PlayerWaitForSingleObject(m_playThread, PLAYER_WAIT_FOREVER);
        PlayerCloseHandle(m_playThread);
        m_playThreadExists = false;
    }
    m_updateTimer.reset();
    m_paused = false;
    m_audioClock = false;
    m_clockStartPosition = m_lastPlayTime.load();

    if (notified)
        NotifyOfStateChange(atEnd && (m_videoEnded || m_audioEnded) ? IPlayerControl::EndOfMedia
                                                                    : IPlayerControl::Stopped);
}

// Every stream change stops playback first, so a stream is only ever
// installed at rest; playback that was running starts again afterwards.
void PlayerCoreImpl::Impl::InstallAudioStream(boost::intrusive_ptr<Proc::IStreamAudio> stream) {
    const boost::intrusive_ptr<IPlayerAudioStream> adapter = MakePlayerAudioStreamInt(std::move(stream));
    const boost::intrusive_ptr<IAudioRenderer> renderer = audioRenderer();
    if (!adapter) {
        if (renderer)
            renderer->Stop();
    } else {
        m_clockStartPosition = adapter->GetCurTime();
        if (renderer) {
            if (renderer->IsPlaying())
                renderer->Stop();
            renderer->SetStartingPosition(m_clockStartPosition);
        }
    }
    {
        PlayerMutexLock lock(&m_streamMutex);
        setAudioStream(adapter);
    }
    m_audioEnded = false;
}

void PlayerCoreImpl::Impl::InstallVideoStream(boost::intrusive_ptr<Proc::IStreamVideo> stream) {
    const boost::intrusive_ptr<IPlayerVideoStream> adapter = MakePlayerVideoStreamInt(std::move(stream));
    StopReadThread();
    ClearImageBuffer();
    {
        PlayerMutexLock seek(&m_seekMutex);
        PlayerMutexLock image(&m_imageMutex);
        setVideoStream(adapter);
        if (!adapter) {
            m_nextFrameTime = NO_TIME;
        } else {
            m_frameDurations.clear();
            const double rate = adapter->GetFrameRate();
            m_avgFrameDuration = rate > 0 ? 1000000.0 / rate : DEFAULT_FRAME_DURATION;
            const long long position = adapter->GetCurTime();
            m_nextFrameTime = position;
            // The clock of the next start runs from the new stream's position.
            if (position != NO_TIME)
                m_clockStartPosition = m_lastPlayTime = m_prevPlayTime = position;
            if (m_bufferSize != 0)
                StartReadThread();
            if (const boost::intrusive_ptr<IVideoRenderer> renderer = videoRenderer())
                renderer->PrepareForRender(static_cast<unsigned int>(adapter->GetWidth()),
                                           static_cast<unsigned int>(adapter->GetHeight()));
        }
    }
    m_videoEnded = false;
}

void PlayerCoreImpl::Impl::SetStreamsSync(boost::intrusive_ptr<Proc::IStreamVideo> video,
                                          boost::intrusive_ptr<Proc::IStreamAudio> audio) {
    PlayerMutexLock lock(&m_controlMutex);
    const bool wasPlaying = PlaybackActive();
    StopInternal(true, false);
    InstallVideoStream(std::move(video));
    NotifyOfStateChange(IPlayerControl::VideoStreamSet);
    InstallAudioStream(std::move(audio));
    NotifyOfStateChange(IPlayerControl::AudioStreamSet);
    if (wasPlaying)
        PlayInternal();
}

void PlayerCoreImpl::Impl::SetStreamSync(boost::intrusive_ptr<Proc::IStreamAudio> stream) {
    PlayerMutexLock lock(&m_controlMutex);
    const bool wasPlaying = PlaybackActive();
    StopInternal(true, false);
    InstallAudioStream(std::move(stream));
    NotifyOfStateChange(IPlayerControl::AudioStreamSet);
    if (wasPlaying)
        PlayInternal();
}

void PlayerCoreImpl::Impl::SetStreamSync(boost::intrusive_ptr<Proc::IStreamVideo> stream) {
    PlayerMutexLock lock(&m_controlMutex);
    const bool wasPlaying = PlaybackActive();
    StopInternal(true, false);
    const long long stoppedAt = m_clockStartPosition;
    InstallVideoStream(std::move(stream));
    NotifyOfStateChange(IPlayerControl::VideoStreamSet);
    if (!wasPlaying)
        return;
    // The audio kept was read ahead by the output, which drops that at the
    // start: it goes on from where playback stopped.
    if (const boost::intrusive_ptr<IPlayerAudioStream> audio = audioStream()) {
        {
            PlayerMutexLock streams(&m_streamMutex);
            audio->Seek(stoppedAt);
        }
        InstallAudioStream(audio->GetInternal());
    }
    PlayInternal();
}

void PlayerCoreImpl::Impl::SetImageSync(boost::intrusive_ptr<Proc::IDataVideo> frame) {
    PlayerMutexLock lock(&m_controlMutex);
    // Stopped before the seek mutex is taken: the pacing thread needs it to
    // finish its iteration.
    if (m_status == IPlayerControl::Playing)
        StopInternal(true, false);
    {
        PlayerMutexLock seek(&m_seekMutex);
        PlayerMutexLock stream(&m_streamMutex);
        PlayerMutexLock image(&m_imageMutex);
        setVideoStream(nullptr);
        setAudioStream(nullptr);
        setCurrentImage(std::move(frame));
    }
    Draw();
}

void PlayerCoreImpl::Impl::SetBufferSize(unsigned int size) {
    PlayerMutexLock lock(&m_controlMutex);
    if (size == m_bufferSize)
        return;
    ClearImageBuffer();
    m_bufferSize = size;
}

boost::intrusive_ptr<Proc::IDataAudio> PlayerCoreImpl::Impl::GetAudioData() {
    PlayerMutexLock lock(&m_streamMutex);
    const boost::intrusive_ptr<IPlayerAudioStream> audio = audioStream();
    if (!audio)
        return nullptr;
    boost::intrusive_ptr<Proc::IDataAudio> block;
    try {
        block = audio->ReadAudio(0);
    } catch (const Korvel::Exception& e) {
        LOG(ERROR) << "Reading audio for playback failed: " << e.what();
    }
    const bool endedBefore = m_audioEnded.exchange(!block);
    // Audio-only playback ends here; queued once per end.
    if (!block && !endedBefore && !videoStream() && !m_playThreadExists)
        QueueStopAtEnd();
    return block;
}

void PlayerCoreImpl::Impl::ReadyForUse() {
    int starting = IPlayerControl::Starting;
    if (m_status.compare_exchange_strong(starting, IPlayerControl::Playing))
        NotifyOfStateChange(IPlayerControl::Playing);
}

void PlayerCoreImpl::Impl::Deinitialize() {
    m_executor.WaitForQueueTermination();
    m_executor.Stop();
    PlayerMutexLock lock(&m_controlMutex);
    StopReadThread();
    StopInternal(true, false);
    {
        PlayerMutexLock stream(&m_streamMutex);
        PlayerMutexLock image(&m_imageMutex);
        setVideoStream(nullptr);
        setAudioStream(nullptr);
    }
    std::lock_guard<std::mutex> refs(refsMutex);
    m_pVideoRenderer.reset();
    m_pAudioRenderer.reset();
}

}  // namespace Korvel::Player
