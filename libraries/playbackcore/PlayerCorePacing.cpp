// The video pacing thread: shows each frame when the clock reaches it and
// catches up when it falls behind.

#include "playbackcore/PlayerCorePrivate.h"
#include "playbackcore/PlayerThreadFunctions.h"

#include <basekit/Exception.h>

#include <glog/logging.h>

#include <cmath>

namespace Korvel::Player {

namespace {

// Beyond this lag the streams are sought instead of read forward.
constexpr long long SEEK_LAG = 15000000;

}  // namespace

unsigned int PlayerCoreImpl::Impl::VideoPlayThread(PlayerThread* thread) {
    static_cast<Impl*>(thread->data())->VideoPlayProc(*thread);
    return 0;
}

void PlayerCoreImpl::Impl::VideoPlayProc(PlayerThread& thread) {
    bool atEnd = false;
    try {
        while (!m_stopPlay && !atEnd) {
            thread.block_while_paused();
            WaitForTick();
            thread.block_while_paused();
            PlayerMutexLock lock(&m_playLoopMutex);
            if (m_stopPlay)
                break;
            atEnd = PaceOneTick();
        }
    } catch (const std::exception& e) {
        // A stream that fails ends the video; playback stops as at its end.
        LOG(ERROR) << "Video playback failed: " << e.what();
        m_videoEnded = true;
        atEnd = true;
    }
    if (atEnd && !m_stopPlay)
        QueueStopAtEnd();
}

void PlayerCoreImpl::Impl::WaitForTick() {
    const long long due = TimeToNextFrame();
    if (due == NO_TIME)
        m_tickEvent.wait(PLAYER_WAIT_FOREVER);
    else if (due > 0)
        m_tickEvent.waitMicroseconds(due);
}

long long PlayerCoreImpl::Impl::TimeToNextFrame() {
    if (m_syncDisabled || m_videoEnded || m_suspendRequested)
        return NO_TIME;
    const long long next = m_nextFrameTime;
    if (next == NO_TIME)
        return NO_TIME;
    const long long now = GetCurPlayTime(true);
    return now == NO_TIME ? NO_TIME : next - now;
}

bool PlayerCoreImpl::Impl::PaceOneTick() {
    const bool sync = !m_syncDisabled;
    long long lag = 0;
    if (m_nextFrameTime != NO_TIME) {
        const long long t = GetCurPlayTime(true);
        lag = t == NO_TIME ? 0 : t - m_nextFrameTime;
    }
    // A pause or stop under way shows no further frame: its clock has no
    // time, so the lag alone would take the next frame as due.
    if ((lag < 0 && sync) || m_suspendRequested || m_status == IPlayerControl::Stopping)
        return false;

    const double average = m_avgFrameDuration;
    if (sync && lag > 2 * average) {
        if (!videoStream() || !SkipTime(lag - static_cast<long long>(average)))
            m_videoEnded = true;
    }
    if (!m_videoEnded) {
        ReadImage();
        if (!m_videoEnded) {
            Draw();
            return false;
        }
    }

    // The video has ended; the last frame stays while the audio plays on.
    const boost::intrusive_ptr<IPlayerAudioStream> audio = audioStream();
    const boost::intrusive_ptr<IAudioRenderer> renderer = audioRenderer();
    const long long audioEnd = audio ? audio->GetDuration() : 0;
    // Audio whose data ran out before its duration ends when its renderer
    // has played out what it had.
    if (GetCurPlayTime(true) >= audioEnd || !renderer || (m_audioEnded && !renderer->IsPlaying()))
        return true;
    Draw();
    return false;
}

unsigned int PlayerCoreImpl::Impl::FrameTimerPeriod() const {
    const double average = m_avgFrameDuration;
    const unsigned int half = std::isfinite(average) && average > 0 ? static_cast<unsigned int>(average / 1000) >> 1 : 0;
    return std::max(half, 1u);
}

void PlayerCoreImpl::Impl::ControlThreadVideo(bool suspend) {
    if (!m_playThread)
        return;
    if (!suspend) {
        PlayerResumeThread(m_playThread);
        return;
    }
    if (PlayerGetCurrentThreadId() == m_playThreadId)
        return;
    // An iteration that gets the loop first does nothing, so no frame is
    // shown between the request and the suspension.
    m_suspendRequested = true;
    {
        PlayerMutexLock lock(&m_playLoopMutex);
        PlayerSuspendThread(m_playThread);
    }
    m_suspendRequested = false;
}

bool PlayerCoreImpl::Impl::ReadImage() {
    PlayerMutexLock lock(&m_seekMutex);
    boost::intrusive_ptr<Proc::IDataVideo> frame;
    bool ok;
    if (m_bufferSize != 0) {
        ok = RetrieveBufferedImage(frame, true);
        m_nextFrameTime = frame ? frame->GetTime() + frame->GetDuration() : NO_TIME;
    } else {
        PlayerMutexLock image(&m_imageMutex);
        const boost::intrusive_ptr<IPlayerVideoStream> video = videoStream();
        frame = video ? video->ReadImage() : nullptr;
        m_nextFrameTime = video ? video->GetCurTime() : NO_TIME;
        ok = frame != nullptr;
    }
    if (!ok || !frame) {
        m_videoEnded = true;
    } else {
        m_lastFrameDuration = frame->GetDuration();
        UpdateAvgFrameDuration(frame->GetDuration());
        m_videoEnded = false;
        setCurrentImage(frame);
    }
    return ok;
}

void PlayerCoreImpl::Impl::Draw() {
    if (const boost::intrusive_ptr<IVideoRenderer> renderer = videoRenderer())
        renderer->DisplayImage(currentImage());
}

void PlayerCoreImpl::Impl::Update(bool readNext) {
    if (readNext && videoStream()) {
        // A frame came when the read gave one that is not the end marker.
        if (ReadImage() && !m_videoEnded)
            Draw();
        return;
    }
    Draw();
}

bool PlayerCoreImpl::Impl::SkipFramesByDuration(long long duration) {
    PlayerMutexLock seek(&m_seekMutex);
    PlayerMutexLock image(&m_imageMutex);
    while (duration > 0 && m_bufferSize != 0) {
        boost::intrusive_ptr<Proc::IDataVideo> frame;
        if (!RetrieveBufferedImage(frame, false) || !frame)
            break;
        m_nextFrameTime = frame->GetTime() + frame->GetDuration();
        setCurrentImage(frame);
        duration -= frame->GetDuration();
    }
    if (duration <= 0)
        return true;

    const boost::intrusive_ptr<IPlayerVideoStream> video = videoStream();
    const long long start = video ? video->GetCurTime() : NO_TIME;
    if (start == NO_TIME)
        return false;
    const long long target = start + duration;
    bool read = false;
    for (;;) {
        const boost::intrusive_ptr<Proc::IDataVideo> frame = video->ReadImage();
        read = frame != nullptr;
        if (!frame)
            break;
        setCurrentImage(frame);
        const long long position = video->GetCurTime();
        if (position == NO_TIME || target - position < 1001)
            break;
    }
    m_nextFrameTime = video->GetCurTime();
    return read;
}

bool PlayerCoreImpl::Impl::SkipTime(long long duration) {
    if (!videoStream())
        return false;
    if (duration > SEEK_LAG)
        return SeekInternal(m_nextFrameTime + duration);
    return SkipFramesByDuration(duration);
}

}  // namespace Korvel::Player
