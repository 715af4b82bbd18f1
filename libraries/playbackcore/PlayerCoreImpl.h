#pragma once

#include <playbackcore/IAudioDataProvider.h>
#include <playbackcore/IAudioRendererObserver.h>
#include <playbackcore/IPlayerControl.h>
#include <playbackcore/IPlayerCore.h>
#include <playbackcore/PlaybackCoreExport.h>
#include <playbackcore/TimeSource.h>

#include <basekit/EventPublisher.h>

#include <memory>

namespace Korvel::Player {

class IPlayerEventObserver;

// The real-time player: plays one video and one audio stream of the engine,
// paced by the audio renderer's clock while audio plays and by the system
// clock otherwise, with frames read ahead on a thread of their own.
//
// The operations of IPlayerCore and IPlayerControl queue jobs; the blocking
// operations below run on the caller's thread and are meant for one caller
// (the player control) that serialises them. Status and position changes go
// to the observers of GetEventSender. Made with new and held by
// boost::intrusive_ptr; the last reference stops every thread.
class PLAYBACKCORE_EXPORT PlayerCoreImpl : public IPlayerCore,
                                           public IPlayerControl,
                                           public IAudioDataProvider,
                                           public IAudioRendererObserver {
public:
    PlayerCoreImpl();
    // A player that reads system time from `now` (µs, monotonic).
    explicit PlayerCoreImpl(TimeSource now);

    // IPlayerCore
    void SetRenderer(boost::intrusive_ptr<IAudioRenderer> renderer) override;
    void SetRenderer(boost::intrusive_ptr<IVideoRenderer> renderer) override;
    void SetStream(boost::intrusive_ptr<Proc::IStreamAudio> stream) override;
    void SetStream(boost::intrusive_ptr<Proc::IStreamVideo> stream) override;
    void SetStreams(boost::intrusive_ptr<Proc::IStreamVideo> video,
                    boost::intrusive_ptr<Proc::IStreamAudio> audio) override;
    void SetImage(boost::intrusive_ptr<Proc::IDataVideo> frame) override;
    void SetBufferSize(unsigned int size) override;

    // IPlayerControl
    void Start() override;
    void Stop() override;
    void GoToNextFrame() override;
    void GoToPrevFrame() override;
    void GoToFirstFrame() override;
    void GoToLastFrame() override;
    void DisableSync(bool disable) override;
    void SetPosition(long long position) override;
    void RereadLastImageAndDisplay() override;

    // IAudioDataProvider, called on the audio renderer's thread.
    boost::intrusive_ptr<Proc::IDataAudio> GetAudioData() override;
    boost::intrusive_ptr<const Conf::IFormatCodecAudio> GetFormatCodec() const override;

    // IAudioRendererObserver
    void ReadyForUse() override;

    // Blocking operations. StartSync throws PlayerException "FAILED to start
    // playing" when playback cannot start; the frame steps throw
    // PlayerException (InvalidArguments for a step forward without video).
    void StartSync();
    void StopSync();
    void Pause(bool pause);
    bool SetPositionSync(long long position);
    void GoToNextFrameSync();
    void GoToPrevFrameSync();
    void GoToFirstFrameSync();
    void GoToLastFrameSync();
    void SetStreamsSync(boost::intrusive_ptr<Proc::IStreamVideo> video, boost::intrusive_ptr<Proc::IStreamAudio> audio);
    void SetStreamSync(boost::intrusive_ptr<Proc::IStreamAudio> stream);
    void SetStreamSync(boost::intrusive_ptr<Proc::IStreamVideo> stream);
    void SetImageSync(boost::intrusive_ptr<Proc::IDataVideo> frame);
    void RereadLastImageAndDisplaySync();

    Statuses GetStatus() const;
    unsigned int GetBufferSize() const;
    Core::EventPublisher<IPlayerEventObserver>* GetEventSender();
    // The play position in µs, INT64_MIN without streams.
    long long GetPlayPosition();
    // The longer stream's duration in µs, 0 without streams.
    long long GetDuration() const;
    boost::intrusive_ptr<Proc::IStreamAudio> GetAudioStream() const;
    boost::intrusive_ptr<Proc::IStreamVideo> GetVideoStream() const;
    // The frame last shown or read.
    boost::intrusive_ptr<Proc::IDataVideo> GetCurrentImage() const;
    // Runs the queued jobs, stops every thread and drops streams and
    // renderers; the player does nothing afterwards.
    void Deinitialize();

    class Impl;

protected:
    ~PlayerCoreImpl() override;

private:
    const std::unique_ptr<Impl> impl_;
};

}  // namespace Korvel::Player
