// The play clock, the position and its notification.

#include "playbackcore/PlayerCorePrivate.h"

#include <basekit/Exception.h>

#include <algorithm>
#include <cmath>

namespace Korvel::Player {

long long PlayerCoreImpl::Impl::GetCurPlayTime(bool whilePlaying) {
    // The status is read once: a stop between two readings would record the
    // next frame's time as the running clock's, and the clock would resume
    // from there.
    const int status = m_status;
    if (whilePlaying && status != IPlayerControl::Playing)
        return NO_TIME;
    PlayerMutexLock lock(&m_clockMutex);
    const boost::intrusive_ptr<IAudioRenderer> renderer = audioRenderer();
    const boost::intrusive_ptr<IPlayerAudioStream> audio = audioStream();
    long long t;
    if (renderer && audio && (!whilePlaying || renderer->IsPlaying())) {
        t = renderer->GetCurrentPosition();
    } else if (m_clockStartPosition == NO_TIME || status != IPlayerControl::Playing) {
        // Past the video's last frame there is no next frame: the clock
        // stays where it was, not at 0.
        t = m_nextFrameTime;
        if (t == NO_TIME)
            t = m_lastPlayTime;
    } else {
        // 64-bit microseconds throughout: the clock never wraps.
        t = m_clockStartPosition + (now() - m_clockStartTick);
        // Audio that has stopped while the video goes on holds the clock at
        // the later of its position and the video's end.
        const boost::intrusive_ptr<IPlayerVideoStream> video = videoStream();
        if (m_nextFrameTime != NO_TIME && m_playThreadExists && video && renderer && audio)
            t = std::min(t, std::max(renderer->GetCurrentPosition(), video->GetDuration()));
    }
    t = std::max(t, 0LL);
    m_prevPlayTime = m_lastPlayTime.load();
    m_lastPlayTime = t;
    return t;
}

long long PlayerCoreImpl::Impl::GetPlayPosition() {
    const boost::intrusive_ptr<IPlayerVideoStream> video = videoStream();
    if (!video)
        return audioStream() ? GetCurPlayTime(false) : NO_TIME;
    if (m_status == IPlayerControl::Playing) {
        // NO_TIME when playback stopped meanwhile; the paused position then.
        const long long t = GetCurPlayTime(true);
        if (t != NO_TIME)
            return t;
    }
    const long long next = m_nextFrameTime;
    if (next == NO_TIME)
        return GetCurPlayTime(false);
    if (next == 0)
        return 0;
    if (!currentImage())
        return next;
    return std::max(next - m_lastFrameDuration, 0LL);
}

void PlayerCoreImpl::Impl::NotifyOfPositionChange() {
    PlayerMutexLock lock(&m_notifyMutex);
    if (!m_notifyPosition || m_executor.GetJobCount() != 0)
        return;
    const long long position = GetPlayPosition();
    m_eventSender.PerformForEachEventHandler(
        [position](IPlayerEventObserver* observer) { observer->HandlePosChange(position); });
}

void PlayerCoreImpl::Impl::PositionCallback(unsigned long, unsigned int, unsigned int* user, unsigned int*,
                                            unsigned int*) {
    Impl& core = *reinterpret_cast<Impl*>(user);
    if (core.m_status != IPlayerControl::Playing || core.m_paused)
        return;
    try {
        core.NotifyOfPositionChange();
    } catch (const Korvel::Exception&) {
        // The next tick tries again.
    }
}

void PlayerCoreImpl::Impl::StartUpdateTimer(unsigned int periodMs) {
    m_updateTimer =
        std::make_unique<SmartTimer>(periodMs, &Impl::PositionCallback, reinterpret_cast<unsigned int*>(this), 7);
}

void PlayerCoreImpl::Impl::UpdateAvgFrameDuration(long long duration) {
    if (duration == 0)
        return;
    m_frameDurations.push_back(duration);
    if (m_frameDurations.size() > 10)
        m_frameDurations.pop_front();
    if (m_frameDurations.size() != 10)
        return;
    long long sum = 0;
    for (long long d : m_frameDurations)
        sum += d;
    const double mean = static_cast<double>(sum) / 10.0;
    const double average = m_avgFrameDuration;
    if (std::abs(average - mean) > 5000)
        m_avgFrameDuration = average - (average - mean) / 2;
}

}  // namespace Korvel::Player
