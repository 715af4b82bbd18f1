#pragma once

#include <playbackcore/IAudioRenderer.h>
#include <playbackcore/IPlayerEventObserver.h>
#include <playbackcore/IVideoRenderer.h>

#include <QtCore/QObject>

#include <atomic>
#include <mutex>

namespace Korvel::Player {

// The one video renderer, audio renderer and event observer a player core
// ever sees: it forwards the core's renderer calls to whatever renderers
// are plugged in now, under its lock, so they can be swapped while a
// stream plays. Missing renderers are no error: frames are dropped, the
// audio calls answer as an output that takes no audio (the core then plays
// on the system clock). A renderer that fails is reported once per plug-in
// and then treated as missing for that call. Shared through
// boost::intrusive_ptr; its signals come on the core's threads.
class CoreFacade final : public QObject,
                         public IPlayerEventObserver,
                         public IVideoRenderer,
                         public IAudioRenderer {
    Q_OBJECT

public:
    CoreFacade() = default;

    // Stops the audio renderer plugged in so far, then plugs both in.
    void setRenderers(IVideoRenderer* video, IAudioRenderer* audio);
    // While held, the core's frames are not handed on: a halt shows only
    // the frame it ends on, not each one it passes on its way there.
    void holdFrames(bool held) { framesHeld_ = held; }
    // The last position (µs) and status the core reported.
    long long position() const { return position_; }
    IPlayerControl::Statuses status() const { return status_; }

    // IPlayerEventObserver
    void HandlePosChange(long long position) override;
    void HandleStatusChange(IPlayerControl::Statuses status) override;

    // IVideoRenderer
    void DisplayImage(boost::intrusive_ptr<Proc::IDataVideo> frame) override;
    void DisplayOverlayImage(boost::intrusive_ptr<Proc::IDataVideo> image, AlignmentFlag alignment) override;
    void PrepareForRender(unsigned int width, unsigned int height) override;

    // IAudioRenderer
    bool Initialize(IAudioDataProvider* provider) override;
    bool Start(IAudioRendererObserver* observer) override;
    void Stop() override;
    bool IsPlaying() override;
    void SetStartingPosition(long long position) override;
    long long GetCurrentPosition() override;

signals:
    void positionChanged();
    void eosReached();
    void renderFailed(const QString& message);

private:
    ~CoreFacade() override = default;
    // Reports a renderer's failure, once until renderers are plugged in again.
    void failed(const char* call, const std::exception& e);

    std::atomic<long long> position_{0};
    std::atomic<IPlayerControl::Statuses> status_{IPlayerControl::Stopped};
    std::mutex lock_;  // protects the two renderers and every call through them
    IVideoRenderer* video_ = nullptr;
    IAudioRenderer* audio_ = nullptr;
    std::atomic<bool> failureReported_{false};
    std::atomic<bool> framesHeld_{false};
};

}  // namespace Korvel::Player
