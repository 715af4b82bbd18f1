#include "playdeck/CoreFacade.h"

#include <glog/logging.h>

#include <climits>

namespace Korvel::Player {

void CoreFacade::setRenderers(IVideoRenderer* video, IAudioRenderer* audio) {
    const std::lock_guard<std::mutex> locker(lock_);
    if (audio_)
        audio_->Stop();
    video_ = video;
    audio_ = audio;
    failureReported_ = false;
}

void CoreFacade::HandlePosChange(long long position) {
    if (position == LLONG_MIN)
        return;
    position_ = position;
    emit positionChanged();
}

void CoreFacade::HandleStatusChange(IPlayerControl::Statuses status) {
    status_ = status;
    if (status == IPlayerControl::EndOfMedia)
        emit eosReached();
}

void CoreFacade::failed(const char* call, const std::exception& e) {
    if (failureReported_.exchange(true))
        return;
    LOG(ERROR) << "The renderer failed in " << call << ": " << e.what();
    emit renderFailed(QString::fromUtf8(e.what()));
}

void CoreFacade::DisplayImage(boost::intrusive_ptr<Proc::IDataVideo> frame) {
    const std::lock_guard<std::mutex> locker(lock_);
    if (!video_ || framesHeld_)
        return;
    try {
        video_->DisplayImage(std::move(frame));
    } catch (const std::exception& e) {
        failed("DisplayImage", e);
    }
}

void CoreFacade::DisplayOverlayImage(boost::intrusive_ptr<Proc::IDataVideo> image, AlignmentFlag alignment) {
    const std::lock_guard<std::mutex> locker(lock_);
    if (!video_)
        return;
    try {
        video_->DisplayOverlayImage(std::move(image), alignment);
    } catch (const std::exception& e) {
        failed("DisplayOverlayImage", e);
    }
}

void CoreFacade::PrepareForRender(unsigned int width, unsigned int height) {
    const std::lock_guard<std::mutex> locker(lock_);
    if (video_)
        video_->PrepareForRender(width, height);
}

bool CoreFacade::Initialize(IAudioDataProvider* provider) {
    const std::lock_guard<std::mutex> locker(lock_);
    return audio_ && audio_->Initialize(provider);
}

// Without an output nothing is started, which is no failure: the core,
// whose Initialize was refused, plays on the system clock.
bool CoreFacade::Start(IAudioRendererObserver* observer) {
    const std::lock_guard<std::mutex> locker(lock_);
    return !audio_ || audio_->Start(observer);
}

void CoreFacade::Stop() {
    const std::lock_guard<std::mutex> locker(lock_);
    if (audio_)
        audio_->Stop();
}

bool CoreFacade::IsPlaying() {
    const std::lock_guard<std::mutex> locker(lock_);
    return audio_ && audio_->IsPlaying();
}

void CoreFacade::SetStartingPosition(long long position) {
    const std::lock_guard<std::mutex> locker(lock_);
    if (audio_)
        audio_->SetStartingPosition(position);
}

long long CoreFacade::GetCurrentPosition() {
    const std::lock_guard<std::mutex> locker(lock_);
    return audio_ ? audio_->GetCurrentPosition() : 0;
}

}  // namespace Korvel::Player
