#pragma once

#include "playbackcore/CJobExecutor.h"
#include "playbackcore/IAudioRenderer.h"
#include "playbackcore/IPlayerAudioStream.h"
#include "playbackcore/IPlayerEventObserver.h"
#include "playbackcore/IPlayerVideoStream.h"
#include "playbackcore/IVideoRenderer.h"
#include "playbackcore/PlayerCoreImpl.h"
#include "playbackcore/PlayerEvent.h"
#include "playbackcore/PlayerMutex.h"
#include "playbackcore/PlayerThread.h"
#include "playbackcore/SmartTimer.h"

#include <basekit/EventHandlerList.h>

#include <atomic>
#include <climits>
#include <deque>
#include <list>
#include <memory>
#include <mutex>

namespace Korvel::Player {

using Statuses = IPlayerControl::Statuses;

// No time: no stream, no position.
constexpr long long NO_TIME = LLONG_MIN;

// The player's state and work. Lock order, outer to inner: controlMutex,
// playLoopMutex, seekMutex, streamMutex, imageMutex, clockMutex, queueMutex;
// notifyMutex before clockMutex, never taken under streamMutex or
// imageMutex. refsMutex is a leaf held only to copy or swap a reference.
// The pacing thread never takes controlMutex, so control operations can
// suspend and join it.
class PLAYBACKCORE_HIDDEN PlayerCoreImpl::Impl {
public:
    Impl(PlayerCoreImpl& owner, TimeSource now);
    ~Impl();

    // Control (PlayerCoreControl.cpp).
    void StartSync();
    void StopSync();
    void Pause(bool pause);
    void PlayInternal();
    bool PauseInternal(bool pause, bool notify);
    void StopInternal(bool wait, bool atEnd);
    // Playing or starting: the output or the pacing thread runs, not paused.
    bool PlaybackActive() const;
    void SetStreamsSync(boost::intrusive_ptr<Proc::IStreamVideo> video, boost::intrusive_ptr<Proc::IStreamAudio> audio);
    void SetStreamSync(boost::intrusive_ptr<Proc::IStreamAudio> stream);
    void SetStreamSync(boost::intrusive_ptr<Proc::IStreamVideo> stream);
    void SetImageSync(boost::intrusive_ptr<Proc::IDataVideo> frame);
    void SetBufferSize(unsigned int size);
    void SetRenderer(boost::intrusive_ptr<IVideoRenderer> renderer);
    boost::intrusive_ptr<Proc::IDataAudio> GetAudioData();
    void ReadyForUse();
    void Deinitialize();
    void NotifyOfStateChange(Statuses status);
    // Queues the end of playback on the executor.
    void QueueStopAtEnd();
    void InstallAudioStream(boost::intrusive_ptr<Proc::IStreamAudio> stream);
    void InstallVideoStream(boost::intrusive_ptr<Proc::IStreamVideo> stream);

    // Clock and position (PlayerCoreClock.cpp).
    long long GetCurPlayTime(bool whilePlaying);
    // Notifies the position while playing; the update timer's callback.
    static void PositionCallback(unsigned long timer, unsigned int message, unsigned int* user, unsigned int*,
                                 unsigned int*);
    void StartUpdateTimer(unsigned int periodMs);
    long long GetPlayPosition();
    void NotifyOfPositionChange();
    void UpdateAvgFrameDuration(long long duration);

    // Pacing (PlayerCorePacing.cpp).
    static unsigned int VideoPlayThread(PlayerThread* thread);
    void VideoPlayProc(PlayerThread& thread);
    // Waits for the frame timer's tick, or only until the next frame is due
    // when that comes sooner, so that frames are not late by up to a tick.
    void WaitForTick();
    // µs until the next frame is due on the play clock; NO_TIME when no
    // frame is awaited by the clock.
    long long TimeToNextFrame();
    // One iteration of the pacing thread; true when the media has ended.
    bool PaceOneTick();
    // Half the average frame duration, the frame timer's period.
    unsigned int FrameTimerPeriod() const;
    void ControlThreadVideo(bool suspend);
    bool ReadImage();
    void Draw();
    // With readNext and a video stream, reads the next frame and shows it
    // when one came; otherwise shows the current image again.
    void Update(bool readNext);
    bool SkipFramesByDuration(long long duration);
    bool SkipTime(long long duration);

    // Read-ahead (PlayerCoreReadAhead.cpp).
    void StartReadThread();
    void StopReadThread();
    static unsigned int ReadImageThread(PlayerThread* thread);
    void ReadImageProc(PlayerThread& thread);
    bool HasRoomInBuffer();
    bool AddImageToBuffer(boost::intrusive_ptr<Proc::IDataVideo> frame);
    bool RetrieveBufferedImage(boost::intrusive_ptr<Proc::IDataVideo>& frame, bool wait);
    void ClearImageBuffer();
    // Before the clock starts: lets the read-ahead fill its queue, so that
    // the first frames of a start or resume are not late and dropped.
    void WaitForReadAhead();

    // Seeking and stepping (PlayerCoreSeek.cpp).
    bool SeekInternal(long long position);
    bool SetPositionSync(long long position);
    void GoToNextFrameSync();
    void GoToPrevFrameSync();
    void GoToFirstFrameSync();
    void GoToLastFrameSync();
    void RereadLastImageAndDisplaySync();

    // Copies and swaps of the counted references, under refsMutex.
    boost::intrusive_ptr<IPlayerVideoStream> videoStream() const;
    boost::intrusive_ptr<IPlayerAudioStream> audioStream() const;
    boost::intrusive_ptr<IVideoRenderer> videoRenderer() const;
    boost::intrusive_ptr<IAudioRenderer> audioRenderer() const;
    boost::intrusive_ptr<Proc::IDataVideo> currentImage() const;
    void setVideoStream(boost::intrusive_ptr<IPlayerVideoStream> stream);
    void setAudioStream(boost::intrusive_ptr<IPlayerAudioStream> stream);
    void setAudioRenderer(boost::intrusive_ptr<IAudioRenderer> renderer);
    void setCurrentImage(boost::intrusive_ptr<Proc::IDataVideo> frame);
    // Whether an audio renderer is set and plays.
    bool audioPlaying() const;

    PlayerCoreImpl& owner;
    const TimeSource now;

    mutable std::mutex refsMutex;  // protects the five references below
    boost::intrusive_ptr<IVideoRenderer> m_pVideoRenderer;
    boost::intrusive_ptr<IAudioRenderer> m_pAudioRenderer;
    boost::intrusive_ptr<IPlayerAudioStream> m_pAudioStream;
    boost::intrusive_ptr<IPlayerVideoStream> m_pVideoStream;
    boost::intrusive_ptr<Proc::IDataVideo> m_pCurrentImage;

    std::atomic<int> m_status{IPlayerControl::Stopped};

    // Threads and timers; changed under controlMutex.
    PlayerThreadHandle m_playThread;
    boost::thread::id m_playThreadId;
    std::atomic<bool> m_playThreadExists{false};  // m_playThread is set, for threads that hold no controlMutex
    PlayerThreadHandle m_readThread;
    std::atomic<bool> m_readerRunning{false};  // the read-ahead thread has not ended
    PlayerEvent m_tickEvent{false, false};  // wakes the pacing thread
    PlayerEvent m_readEvent{false, false};  // wakes the read-ahead thread
    PlayerEvent m_imageReadyEvent{true, false};  // a frame entered the read-ahead queue
    std::unique_ptr<SmartTimer> m_frameTimer;
    std::unique_ptr<SmartTimer> m_updateTimer;

    // Flags written under controlMutex or playLoopMutex, read by the threads.
    std::atomic<bool> m_stopPlay{false};
    std::atomic<bool> m_stopRead{false};
    std::atomic<bool> m_paused{false};
    std::atomic<bool> m_suspendRequested{false};
    std::atomic<bool> m_videoEnded{false};
    std::atomic<bool> m_audioEnded{false};
    bool m_notifyPosition = true;  // under notifyMutex
    std::atomic<bool> m_syncDisabled{false};
    // The audio renderer took the audio at the last start, so it is the clock
    // and reports when it runs; without it a resume plays at once.
    std::atomic<bool> m_audioClock{false};

    // Times in µs.
    std::atomic<long long> m_lastFrameDuration{0};
    std::atomic<long long> m_nextFrameTime{NO_TIME};
    std::atomic<long long> m_clockStartTick{0};
    std::atomic<long long> m_clockStartPosition{NO_TIME};
    std::atomic<long long> m_lastPlayTime{0};
    std::atomic<long long> m_prevPlayTime{0};
    std::atomic<double> m_avgFrameDuration{0};
    std::list<long long> m_frameDurations;  // under seekMutex

    std::deque<boost::intrusive_ptr<Proc::IDataVideo>> m_imageQueue;  // under queueMutex; null marks the end
    std::atomic<unsigned int> m_bufferSize{10};

    PlayerMutex m_controlMutex;  // start, pause, stop, stream and image changes, frame steps, buffer size
    PlayerMutex m_seekMutex;  // seeking and fetching the next frame
    PlayerMutex m_streamMutex;  // stream swaps, seeks and reads of audio data
    PlayerMutex m_imageMutex;  // the current image and every read from the video stream
    PlayerMutex m_playLoopMutex;  // one iteration of the pacing thread
    PlayerMutex m_clockMutex;  // the clock computation
    PlayerMutex m_queueMutex;  // m_imageQueue
    PlayerMutex m_notifyMutex;  // position notification and m_notifyPosition

    Core::EventHandlerList<IPlayerEventObserver> m_eventSender;
    CJobExecutor m_executor;  // last: stopped before the state its jobs use goes
};

}  // namespace Korvel::Player
