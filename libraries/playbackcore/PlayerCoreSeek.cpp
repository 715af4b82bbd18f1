// Seeking and stepping frame by frame.

#include "playbackcore/PlayerCorePrivate.h"
#include "playbackcore/PlayerException.h"

#include <basekit/Exception.h>

#include <glog/logging.h>

#include <algorithm>

namespace Korvel::Player {

namespace {

// After a failed seek, moves a stream to its end: seeks to just before its
// duration and reads and drops up to 11 units, so that it stands at the end.
template <class Stream, class Read>
void settleAtEnd(Stream& stream, const Read& read) {
    if (stream.GetCurTime() == NO_TIME)
        return;
    stream.Seek(stream.GetDuration() - 1);
    for (int i = 0; i < 11 && read(); ++i) {
    }
}

}  // namespace

bool PlayerCoreImpl::Impl::SeekInternal(long long position) {
    PlayerMutexLock seek(&m_seekMutex);
    PlayerMutexLock stream(&m_streamMutex);
    PlayerMutexLock image(&m_imageMutex);
    ClearImageBuffer();
    const boost::intrusive_ptr<IPlayerVideoStream> video = videoStream();
    const boost::intrusive_ptr<IPlayerAudioStream> audio = audioStream();
    bool ok = false;
    if (video && audio) {
        const boost::intrusive_ptr<Proc::IStreamVideo> videoInternal = video->GetInternal();
        const boost::intrusive_ptr<Proc::IStreamAudio> audioInternal = audio->GetInternal();
        try {
            if (videoInternal && audioInternal) {
                const long long end = std::max(audioInternal->GetDuration(), videoInternal->GetDuration());
                const long long target = end > position ? position : end - 1000;
                videoInternal->RequestSeek(target, nullptr);
                audioInternal->RequestSeek(target, nullptr);
                videoInternal->DoSeek();
                audioInternal->DoSeek();
                ok = true;
            }
        } catch (const Korvel::Exception& e) {
            LOG(WARNING) << "The player could not seek to " << position << ": " << e.what();
        }
    } else if (video) {
        ok = video->Seek(position);
        if (!ok)
            settleAtEnd(*video, [&] { return video->ReadImage() != nullptr; });
    } else if (audio) {
        ok = audio->Seek(position);
        if (!ok)
            settleAtEnd(*audio, [&] { return audio->ReadAudio(0) != nullptr; });
    }
    m_nextFrameTime = video ? video->GetCurTime() : NO_TIME;
    return ok;
}

bool PlayerCoreImpl::Impl::SetPositionSync(long long position) {
    PlayerMutexLock control(&m_controlMutex);
    if (!videoStream() && !audioStream())
        return false;
    const bool wasPlaying = PauseInternal(true, false);
    bool ok;
    {
        PlayerMutexLock loop(&m_playLoopMutex);
        ok = SeekInternal(position);
        if (ok) {
            if (m_nextFrameTime != NO_TIME)
                m_clockStartPosition = m_nextFrameTime.load();
            const boost::intrusive_ptr<IPlayerAudioStream> audio = audioStream();
            const long long audioPosition = audio ? audio->GetCurTime() : NO_TIME;
            if (audioPosition != NO_TIME) {
                m_clockStartPosition = audioPosition;
                if (const boost::intrusive_ptr<IAudioRenderer> renderer = audioRenderer())
                    renderer->SetStartingPosition(audioPosition);
            }
            if (m_clockStartPosition != NO_TIME)
                m_lastPlayTime = m_prevPlayTime = m_clockStartPosition.load();
        }
    }
    if (ok && videoStream() && !m_syncDisabled)
        ReadImage();
    else
        setCurrentImage(nullptr);
    Draw();
    if (wasPlaying)
        PauseInternal(false, false);
    else
        NotifyOfPositionChange();
    return ok;
}

void PlayerCoreImpl::Impl::GoToNextFrameSync() {
    PlayerMutexLock control(&m_controlMutex);
    const boost::intrusive_ptr<IPlayerVideoStream> video = videoStream();
    if (!video)
        KORVEL_THROW_PLAYER(InvalidArguments(), "m_pVideoStream==NULL", "GoToNextFrame");
    const boost::intrusive_ptr<IPlayerAudioStream> audio = audioStream();
    const long long audioEnd = audio ? audio->GetDuration() : 0;
    const long long videoEnd = video->GetDuration();
    if (videoEnd > 0) {
        const long long next = m_nextFrameTime;
        if (next == videoEnd) {
            m_lastFrameDuration = 0;
        } else if (next < videoEnd) {
            Update(true);
            if (m_nextFrameTime != NO_TIME)
                m_clockStartPosition = m_lastPlayTime = m_prevPlayTime = m_nextFrameTime.load();
            const boost::intrusive_ptr<IAudioRenderer> renderer = audioRenderer();
            if (next != NO_TIME && renderer && audio) {
                const long long audioPosition = audio->GetCurTime();
                if (audioPosition != NO_TIME && audioPosition < next && audioPosition < audioEnd)
                    renderer->SetStartingPosition(next);
            }
        }
    } else if (audioEnd > 0) {
        const long long audioPosition = audio->GetCurTime();
        if (audioPosition != NO_TIME && audioPosition < audioEnd)
            SetPositionSync(audioEnd - audioPosition < 5001 ? audioEnd : audioPosition + 5000);
    }
    NotifyOfPositionChange();
}

void PlayerCoreImpl::Impl::GoToPrevFrameSync() {
    PlayerMutexLock control(&m_controlMutex);
    const boost::intrusive_ptr<IPlayerVideoStream> video = videoStream();
    const boost::intrusive_ptr<IPlayerAudioStream> audio = audioStream();
    const long long audioEnd = audio ? audio->GetDuration() : 0;
    const long long videoEnd = video ? video->GetDuration() : 0;
    if (video && videoEnd > 0) {
        const long long shownEnd = m_nextFrameTime;
        // On the first frame there is nothing before; past the end (no next
        // frame time) the last frame is still shown.
        if (shownEnd != NO_TIME && shownEnd <= m_lastFrameDuration) {
            NotifyOfPositionChange();
            return;
        }
        const long long pos = shownEnd == NO_TIME ? videoEnd : shownEnd;
        long long target = 0;
        if (const boost::intrusive_ptr<Proc::IDataVideo> shown = currentImage()) {
            // Just before the start of the frame shown: the frame before it,
            // however long it is.
            target = std::max(shown->GetTime() - 1, 0LL);
        } else {
            const double rate = video->GetFrameRate();
            const long long step =
                rate > 0 ? std::clamp(static_cast<long long>(1000000 / rate), 16666LL, 50000LL) : 50000LL;
            if (pos > m_lastFrameDuration + step)
                target = pos - step - m_lastFrameDuration;
        }
        const auto seekAndShow = [&] {
            const bool sought = SeekInternal(target);
            if (sought) {
                ReadImage();
                Draw();
            }
            return sought;
        };
        bool ok = seekAndShow();
        // A seek that brings the same frame back goes a little further.
        for (int retry = 0; target > 0 && ok && m_nextFrameTime == pos && retry < 20; ++retry) {
            target = std::max(target - 10, 0LL);
            ok = seekAndShow();
        }
        const long long result = m_nextFrameTime;
        if (result != NO_TIME) {
            // The clock of the next start runs from here, as after a step forward.
            m_clockStartPosition = m_lastPlayTime = m_prevPlayTime = result;
            if (const boost::intrusive_ptr<IAudioRenderer> renderer = audioRenderer())
                renderer->SetStartingPosition(result);
        }
        if (!ok)
            KORVEL_THROW_PLAYER(PlayerException(), "GoToPrevFrame FAILED", "GoToPrevFrame");
    } else {
        if (audioEnd <= 0)
            KORVEL_THROW_PLAYER(PlayerException(), "GoToPrevFrame FAILED", "GoToPrevFrame");
        long long audioPosition = audio->GetCurTime();
        if (audioPosition == NO_TIME)
            audioPosition = audioEnd;
        if (!SetPositionSync(audioPosition <= 5000 ? 0 : audioPosition - 5000))
            KORVEL_THROW_PLAYER(PlayerException(), "GoToPrevFrame FAILED", "GoToPrevFrame");
    }
    NotifyOfPositionChange();
}

void PlayerCoreImpl::Impl::GoToFirstFrameSync() {
    PlayerMutexLock control(&m_controlMutex);
    if ((!videoStream() && !audioStream()) || !SetPositionSync(0))
        KORVEL_THROW_PLAYER(PlayerException(), "GoToFirstFrame FAILED", "GoToFirstFrame");
    NotifyOfPositionChange();
}

void PlayerCoreImpl::Impl::GoToLastFrameSync() {
    PlayerMutexLock control(&m_controlMutex);
    const boost::intrusive_ptr<IPlayerVideoStream> video = videoStream();
    if ((!video && !audioStream()) || !SetPositionSync(video ? video->GetDuration() : 0))
        KORVEL_THROW_PLAYER(PlayerException(), "GoToLastFrame FAILED", "GoToLastFrame");
    NotifyOfPositionChange();
}

void PlayerCoreImpl::Impl::RereadLastImageAndDisplaySync() {
    PlayerMutexLock control(&m_controlMutex);
    const boost::intrusive_ptr<Proc::IDataVideo> image = currentImage();
    if (!videoStream() || !image || m_updateTimer || audioPlaying())
        return;
    SeekInternal(image->GetTime());
    ReadImage();
    Draw();
}

}  // namespace Korvel::Player
